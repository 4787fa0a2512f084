/*
 * Completes through the base first, then resets so it can run again.
 */
#include "game/tutorial/SwerveSequence.h"

namespace Tavrin::Tutorial::StepSystem::Sequences {

void SwerveSequence::Complete() {
    TutorialSequence::Complete();
    ResetTutorial();
}

}  // namespace Tavrin::Tutorial::StepSystem::Sequences
