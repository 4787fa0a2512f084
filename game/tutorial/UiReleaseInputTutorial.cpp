/*
 * Places the hand for a release gesture at a screen position or a UI element, or takes the hand it
 * is given.
 */
#include "game/tutorial/UiReleaseInputTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

UiReleaseInputTutorial::UiReleaseInputTutorial(const engine::Vec3& uiTapPos) {
    if (TutorialHandBehaviour* hand = Hand()) hand->SetUiPosition(uiTapPos);
}

UiReleaseInputTutorial::UiReleaseInputTutorial(engine::Transform& uiTapPoint) {
    TutorialHandBehaviour* hand = Hand();
    if (!hand) return;
    hand->SetUiPosition(uiTapPoint.Position());
    hand->FollowToUiPoint(uiTapPoint);
    // Has to come after FollowToUiPoint, so that the hand knows the element but ends with
    // following off.
    hand->ToggleFollowing(false);
    if (engine::Transform* pivot = hand->RotationPivot()) pivot->SetRotation(uiTapPoint.Rotation());
}

UiReleaseInputTutorial::UiReleaseInputTutorial(TutorialHandBehaviour& hand) { SetHand(&hand); }

}  // namespace Tavrin::Tutorial::Tutorials
