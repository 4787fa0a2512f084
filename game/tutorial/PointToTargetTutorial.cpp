/*
 * Supplies the pointing gesture for the base's repeat loop; DoPoint's callback ends the cycle's
 * wait.
 */
#include "game/tutorial/PointToTargetTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void PointToTargetTutorial::StartCycle(TutorialHandBehaviour& hand, const std::shared_ptr<bool>& released) {
    hand.Show(false);
    hand.DoPoint([released] { *released = true; });
}

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
