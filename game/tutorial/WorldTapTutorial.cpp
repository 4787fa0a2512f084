/*
 * Has the hand follow a world point, given as a position or a transform, or takes a hand from the
 * caller; without a hand nothing is placed.
 */
#include "game/tutorial/WorldTapTutorial.h"

namespace Tavrin::Tutorial::Tutorials {

WorldTapTutorial::WorldTapTutorial(const engine::Vec3& worldTapPos) {
    if (TutorialHandBehaviour* hand = Hand()) hand->FollowToWorldPoint(worldTapPos);
}

WorldTapTutorial::WorldTapTutorial(const engine::Transform& worldTapPoint) {
    if (TutorialHandBehaviour* hand = Hand()) hand->FollowToWorldPoint(worldTapPoint);
}

WorldTapTutorial::WorldTapTutorial(TutorialHandBehaviour& hand) { SetHand(&hand); }

}  // namespace Tavrin::Tutorial::Tutorials
