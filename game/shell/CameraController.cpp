#include "game/shell/CameraController.h"

#include "game/runner/endgame/EndGameTrigger.h"
#include "game/shell/InLevelController.h"

namespace {
void Switch(const engine::Ref<engine::Object>& camera, bool on) {
    if (engine::Object* o = camera.Get()) o->SetActive(on);
}
}  // namespace

void CameraController::OnCreate() {
    InLevelController::RunningState.Add(&CameraController::InLevelController_OnRunningState, this);
    EndGameTrigger::EndGameStarted.Add(&CameraController::EndGameTrigger_OnEndGameStarted, this);
}

void CameraController::OnDisabled() {
    InLevelController::RunningState.Remove(&CameraController::InLevelController_OnRunningState, this);
    EndGameTrigger::EndGameStarted.Remove(&CameraController::EndGameTrigger_OnEndGameStarted, this);
}

// The new camera goes on before the old one goes off, so there is always one to draw with.
void CameraController::InLevelController_OnRunningState() {
    Switch(runningCamera, true);
    Switch(mainMenuCamera, false);
}

void CameraController::EndGameTrigger_OnEndGameStarted() {
    Switch(runningCamera, false);
    Switch(endGameCamera, true);
}
