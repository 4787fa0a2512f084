/*
 * Hands the world target to the hand at construction, as a transform or a fixed position, and
 * leaves the gesture itself to the base class.
 */
#include "game/tutorial/PointToWorldTargetTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

PointToWorldTargetTutorial::PointToWorldTargetTutorial(const engine::Transform& worldTargetPoint) {
    if (TutorialHandBehaviour* hand = Hand()) hand->FollowToWorldPoint(worldTargetPoint);
}

PointToWorldTargetTutorial::PointToWorldTargetTutorial(const engine::Vec3& worldTargetPosition) {
    if (TutorialHandBehaviour* hand = Hand()) hand->FollowToWorldPoint(worldTargetPosition);
}

}  // namespace Tavrin::Tutorial::Tutorials
