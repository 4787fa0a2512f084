/*
 * Places the hand for a tap at a screen position or a UI element, or takes the hand it is given.
 */
#include "game/tutorial/UiTapTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

UiTapTutorial::UiTapTutorial(const engine::Vec3& uiTapPos) {
    if (TutorialHandBehaviour* hand = Hand()) hand->SetUiPosition(uiTapPos);
}

UiTapTutorial::UiTapTutorial(engine::Transform& uiTapPoint) {
    TutorialHandBehaviour* hand = Hand();
    if (!hand) return;
    hand->SetUiPosition(uiTapPoint.Position());
    hand->FollowToUiPoint(uiTapPoint);
    // Comes after FollowToUiPoint so that following ends switched off;
    // TutorialUtils::SetHandFollow can switch it on later.
    hand->ToggleFollowing(false);
    if (engine::Transform* pivot = hand->RotationPivot()) pivot->SetRotation(uiTapPoint.Rotation());
}

UiTapTutorial::UiTapTutorial(TutorialHandBehaviour& hand) { SetHand(&hand); }

}  // namespace Tavrin::Tutorial::Tutorials
