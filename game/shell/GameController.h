#pragma once

#include <functional>
#include <vector>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"

// Prepares the saved player record when the game starts: starts the stat store, grants the
// first-run coins and gems, keeps the final creature's level until it is captured, caps the frame
// rate. It saves the changed stats when the app is paused or quits, so a phone that kills the app
// loses nothing.
class GameController : public Singleton<GameController> {
public:
    // The stat store must be running before any other component reads a saved value.
    static constexpr int ExecutionOrder = -1000;

    static constexpr float kStartCurrency = 50;
    static constexpr int kStartGems = 100;
    static constexpr int kFinalMonsterStartLevel = 40;
    static constexpr int kTargetFrameRate = 60;

    static inline engine::Event<> Initialized;
    static inline engine::Event<> InsufficientFundOccured;
    static bool IsInitialized() { return _isInitialized; }

    void OnCreate() override;
    void OnAppQuit() override;
    void OnAppPause(bool paused) override;

    // The first-run coins and gems (each once, by its flag) and the final creature's level until
    // it is captured: the start-up's grants, also run after the saved record is erased.
    static void GrantFirstStart();

    static void Initialize();
    static void DoAfterInitialized(std::function<void()> action);
    static void StateInsufficientFunds();
    // Static state back to its start (tests run many starts in one process).
    static void ResetForTests();

private:
    static inline bool _isInitialized = false;
    static inline std::vector<std::function<void()>> _pendingAfterInitialized;
};
