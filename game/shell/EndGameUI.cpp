#include "game/shell/EndGameUI.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/runner/character/PlayerController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"

void EndGameUI::OnCreate() {}

// Subscribing on enable (not only at creation) keeps a screen that was switched off and on again
// listening; the disable hook takes everything off again.
void EndGameUI::OnEnabled() {
    if (_subscribed) return;
    _subscribed = true;
    _endGameUpgradeUI.RegisterEvents();
    PlayerController::Failed.Add(&EndGameUI::PlayerController_OnFailed, this);
    PlayerController::Success.Add(&EndGameUI::PlayerController_OnSuccess, this);
    LevelBehaviour::Started.Add(&EndGameUI::LevelBehaviour_OnStarted, this);
    PlayerController::ScoreIncreased.Add(&EndGameUI::PlayerController_OnScoreIncreased, this);
    if (engine::Button* button = _continue.Get()) {
        button->OnClick.Add(&EndGameUI::Continue, this);
        _listenedButton = button;
    }
}

void EndGameUI::OnFirstFrame() {
    _highScore.Enable();
    // The world keeps a list per type from the first lookup on; made here, Continue's lookup at the
    // end of a run finds it ready.
    GetWorld().FindFirst<LevelController>();
}

void EndGameUI::OnDisabled() {
    if (_subscribed) {
        _subscribed = false;
        _endGameUpgradeUI.UnregisterEvents();
        PlayerController::Failed.Remove(&EndGameUI::PlayerController_OnFailed, this);
        PlayerController::Success.Remove(&EndGameUI::PlayerController_OnSuccess, this);
        LevelBehaviour::Started.Remove(&EndGameUI::LevelBehaviour_OnStarted, this);
        PlayerController::ScoreIncreased.Remove(&EndGameUI::PlayerController_OnScoreIncreased, this);
        if (engine::Button* button = _listenedButton.Get()) button->OnClick.Remove(&EndGameUI::Continue, this);
        _listenedButton = {};
    }
    _highScore.Disable();
}

void EndGameUI::LevelBehaviour_OnStarted() { SetActive(_backgroundBlacken, false); }

// The best distance is written and committed as the run ends, not only when the level goes: a
// quit or a kill on the end-of-run screen keeps it.
void EndGameUI::PlayerController_OnFailed() {
    _isSuccess = false;
    SetActive(_backgroundBlacken, true);
    ActivateUI(true);
    _highScore.SaveHighScore();
    _highScore.Commit();
}

void EndGameUI::PlayerController_OnSuccess() {
    _isSuccess = true;
    SetActive(_backgroundBlacken, true);
    ActivateUI(true);
    _highScore.ResetHighScore();
    _highScore.Commit();
}

void EndGameUI::PlayerController_OnScoreIncreased(float z) { _highScore.IncreaseScore(z); }

void EndGameUI::ActivateUI(bool active) {
    SetActive(_panel, active);
    _endGameUpgradeUI.UpdateUI();
}

void EndGameUI::Continue() {
    // Looked up, not made: a missing level controller is a broken scene, not one to create here.
    LevelController* levels = GetWorld().FindFirst<LevelController>();
    LevelBehaviour* level = levels ? levels->CurrentLevel() : nullptr;
    if (level) level->LevelComplete(_isSuccess);
    else engine::Log::Warning(ToString() + ": continue pressed with no current level to complete");
    ActivateUI(false);
}

void EndGameUI::SetActive(const engine::Ref<engine::Object>& object, bool active) {
    if (engine::Object* o = object.Get()) o->SetActive(active);
}
