/*
 * Places the hand for the pointing gesture when the tutorial is constructed, and does nothing if
 * there is no hand.
 */
#include "game/tutorial/PointToUiTargetTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

PointToUiTargetTutorial::PointToUiTargetTutorial(engine::RectTransform& uiTargetPoint) {
    TutorialHandBehaviour* hand = Hand();
    if (!hand) return;
    engine::Transform& target = uiTargetPoint.GetTransform();
    // The pivot takes the target's rotation, so turning the target point in the scene turns the
    // hand.
    if (engine::Transform* pivot = hand->RotationPivot()) pivot->SetRotation(target.Rotation());
    hand->FollowToUiPoint(target);
}

PointToUiTargetTutorial::PointToUiTargetTutorial(const engine::Vec3& uiTargetPosition) {
    if (TutorialHandBehaviour* hand = Hand()) hand->SetUiPosition(uiTargetPosition);
}

}  // namespace Tavrin::Tutorial::Tutorials
