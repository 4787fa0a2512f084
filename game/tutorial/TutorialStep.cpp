/*
 * Drives a step's start, restart and finish, updating the started flag before the matching event
 * is raised, so handlers read the new state.
 */
#include "game/tutorial/TutorialStep.h"

namespace Tavrin::Tutorial::StepSystem::Steps::Abstract {

void TutorialStep::Restart() {
    Dispose();
    Initialize();
    OnStart();
    _isStarted = true;
    Started.Raise();
}

void TutorialStep::Start() {
    OnStart();
    _isStarted = true;
    Started.Raise();
}

void TutorialStep::Complete() {
    OnComplete();
    _isStarted = false;
    Completed.Raise();
}

}  // namespace Tavrin::Tutorial::StepSystem::Steps::Abstract
