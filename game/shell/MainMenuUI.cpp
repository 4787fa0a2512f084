/*
 * Shows the main-menu panel when a level starts and hides it when the run starts, both driven by
 * static events heard only while the component is enabled. The upgrade buttons follow along: they
 * are registered and unregistered together with those subscriptions, and refreshed at each level
 * start.
 */
#include "game/shell/MainMenuUI.h"

#include "engine/core/Object.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"

void MainMenuUI::OnCreate() { _mainMenuUpgradeUI.Initialize(); }

// Subscribing on enable (not only at creation) keeps a screen that was switched off and on again
// listening.
void MainMenuUI::OnEnabled() {
    if (_subscribed) return;
    _subscribed = true;
    LevelBehaviour::Started.Add(&MainMenuUI::LevelBehaviour_OnStarted, this);
    InLevelController::RunningState.Add(&MainMenuUI::InLevelController_OnRunningState, this);
    _mainMenuUpgradeUI.RegisterEvents();
}

void MainMenuUI::OnDisabled() {
    if (!_subscribed) return;
    _subscribed = false;
    LevelBehaviour::Started.Remove(&MainMenuUI::LevelBehaviour_OnStarted, this);
    InLevelController::RunningState.Remove(&MainMenuUI::InLevelController_OnRunningState, this);
    _mainMenuUpgradeUI.UnregisterEvents();
}

bool MainMenuUI::IsShown() const {
    // Reads the panel's own switch only, so a panel under a switched-off parent still counts as
    // shown; an unset panel does not.
    engine::RectTransform* panel = _panel.Get();
    return panel && panel->GetObject().ActiveSelf();
}

void MainMenuUI::LevelBehaviour_OnStarted() {
    SetPanelActive(true);
    _mainMenuUpgradeUI.UpdateUI();
}

void MainMenuUI::InLevelController_OnRunningState() { SetPanelActive(false); }

void MainMenuUI::SetPanelActive(bool active) {
    if (engine::RectTransform* panel = _panel.Get()) panel->GetObject().SetActive(active);
}
