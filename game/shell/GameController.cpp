/*
 * Brings up the stat store, then the first-run grants that read it, and passes pause and quit on
 * to the store. The initialized flag and the waiting actions are static, so callers can queue work
 * before a controller exists.
 */
#include "game/shell/GameController.h"

#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

using Game::Scripts::Models::PlayerData;
using Plugins::QorvStats::PlayerStats;

void GameController::OnCreate() {
    Singleton::OnCreate();
    PlayerStats::Initialize(PlayerData::Stats);
    GrantFirstStart();
    GetWorld().GetTime().SetTargetFrameRate(kTargetFrameRate);
}

void GameController::GrantFirstStart() {
    PlayerData& data = PlayerData::Instance();
    if (!data.IsStartCurrencyAdded()) {
        data.EarnCurrency(kStartCurrency);
        data.SetIsStartCurrencyAdded(true);
    }
    if (!data.StarterGemProvided()) {
        data.EarnGem(kStartGems);
        data.SetStarterGemProvided(true);
    }
    if (!data.HasCapturedFinalMonster()) data.SetCapturedFinalMonsterLevel(kFinalMonsterStartLevel);
}

void GameController::OnAppQuit() {
    Singleton::OnAppQuit();
    PlayerStats::OnAppQuit();
}

void GameController::OnAppPause(bool paused) { PlayerStats::OnPauseStateChanged(paused); }

void GameController::Initialize() {
    // Set before the event, so a listener that calls DoAfterInitialized runs its action at once
    // instead of queuing it behind the others.
    _isInitialized = true;
    Initialized.Raise();
    // One-shot: each waiting action runs once.
    std::vector<std::function<void()>> pending;
    // The swap empties the shared queue before any action runs, so an action that reaches
    // Initialize again can't run the list twice.
    pending.swap(_pendingAfterInitialized);
    for (auto& action : pending)
        if (action) action();
}

void GameController::DoAfterInitialized(std::function<void()> action) {
    if (_isInitialized) {
        if (action) action();
        return;
    }
    _pendingAfterInitialized.push_back(std::move(action));
}

void GameController::StateInsufficientFunds() { InsufficientFundOccured.Raise(); }

void GameController::ResetForTests() {
    _isInitialized = false;
    _pendingAfterInitialized.clear();
}
