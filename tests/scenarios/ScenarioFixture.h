#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/common/WorldCanvasProjection.h"
#include "app/headless/AutoplayBot.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Analytics.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/Nav.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/effects/ParticleColors.h"
#include "game/runner/endgame/EndGameTrigger.h"
#include "game/runner/endgame/FinishLineTrigger.h"
#include "game/shell/GameController.h"
#include "game/shell/GameOverPanel.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"
#include "game/shell/LevelNavigation.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"
#include "game/types/GameTypes.h"

namespace scenarios {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::StatKeys;
using Trace = std::vector<std::string>;

// The shipped game as monling-run starts it, headless: the boot scene from the data folder, the
// saved record in memory, played frame by frame at 1/60 s by the autoplay bot (or left alone).
// The game-wide events go to an ordered trace; "GameOverPanel" is written when the game-over
// screen shows.
class GameScenario : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    void TearDown() override {
        _tokens.clear();
        if (_world) _world->Shutdown();
        _world.reset();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        KestrumNavigation::Nav::Reset();
        LevelNavigation::Install(nullptr);
        PlayerData::ResetForTests();
        GameController::ResetForTests();
        ParticleColors::ResetForTests();
    }

    // Builds the world and loads the boot scene; `before` runs first (to seed the saved record).
    // With `sceneText`, that text stands in for the boot scene's file.
    void Boot(const std::function<void(engine::PreferencesStore&)>& before = {}, const std::string& sceneText = {}) {
        if (before) before(store.Store());
        _world = std::make_unique<engine::World>();
        engine::InstallAssetLoaders(*_world);
        app::InstallWorldCanvasProjection(*_world);
        Record();
        if (sceneText.empty()) ASSERT_TRUE(engine::SceneLoader::Load(*_world, bootScene));
        else ASSERT_TRUE(engine::SceneLoader::LoadText(*_world, sceneText, bootScene));
        // The stat store made its stats while the scene loaded.
        std::shared_ptr<Qorvath::Plugins::QorvStats::Models::BaseStat> coins;
        ASSERT_TRUE(PlayerData::Stats.TryGetValue(StatKeys::CurrencyAmount, coins));
        _lastCoins = Coins();
        _tokens.push_back(coins->Changed.Subscribe([this] {
            const float now = Coins();
            coinChanges.push_back(now - _lastCoins);
            _lastCoins = now;
        }));
    }

    // Drops the fixture's own listeners (the trace and the coin records), for a test that counts
    // what the game alone does in a frame.
    void StopRecording() { _tokens.clear(); }

    // Quits this launch as the game does and starts it again on the same saved record.
    void Relaunch() {
        _tokens.clear();
        _world->Shutdown();
        _world.reset();
        Reset();
        trace.clear();
        Boot();
    }

    void Record() {
        auto add = [this](std::string event) { trace.push_back(std::move(event)); };
        _tokens.push_back(LevelController::LevelLoadRequested.Subscribe([this, add](int level) {
            add(fmt::format("LoadLevel({})", level));
            coinsAtLoad.push_back(Coins());
            changesAtLoad.push_back(coinChanges.size());
        }));
        _tokens.push_back(LevelBehaviour::Started.Subscribe([add] { add("Started"); }));
        _tokens.push_back(InLevelController::RunningState.Subscribe([add] { add("RunningState"); }));
        _tokens.push_back(EndGameTrigger::EndGameStarted.Subscribe([this, add] {
            if (!_endGameSeen) add("EndGameStarted");  // every entry raises it; one line is enough
            _endGameSeen = true;
        }));
        _tokens.push_back(PlayerController::Failed.Subscribe([this, add] {
            add("Failed");
            coinsAtRunEnd.push_back(Coins());
        }));
        _tokens.push_back(PlayerController::Success.Subscribe([this, add] {
            add("Success");
            coinsAtRunEnd.push_back(Coins());
        }));
        _tokens.push_back(InLevelController::RunningState.Subscribe([this] { coinsAtRunStart.push_back(Coins()); }));
        _tokens.push_back(PlayerController::ScoreIncreased.Subscribe(
            [this](float z) { furthest = std::max(furthest, z); }));
        _tokens.push_back(LevelBehaviour::Completed.Subscribe([this, add](bool success) {
            add(fmt::format("Completed({})", success));
            coinsAtCompletion.push_back(Coins());
            changesAtCompletion.push_back(coinChanges.size());
            _endGameSeen = false;
        }));
        _tokens.push_back(_world->GetSystem<engine::Analytics>().EventReported.Subscribe(
            [add](const engine::AnalyticsEvent& e) {
                add(e.level ? fmt::format("analytics.{}({})", e.name, *e.level) : "analytics." + e.name);
            }));
    }

    // One frame, the bot's input first when it plays.
    void Step() {
        if (beforeStep) beforeStep();
        if (botPlays) bot.Feed(*_world);
        _world->Step();
        using Tavrin::Scripts::Views::Panels::GameOverPanel;
        bool shown = false;
        _world->FindAll(_panels, true);  // into a kept vector: the frames of a level allocate nothing here
        for (const GameOverPanel* panel : _panels)
            shown = shown || panel->GetObject().ActiveInHierarchy();
        if (shown && !_gameOverShown) trace.push_back("GameOverPanel");
        _gameOverShown = shown;
    }
    // Steps until the condition holds or the frames run out; false when they ran out.
    bool StepUntil(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Step();
        }
        return done();
    }
    bool Traced(const std::string& event) const { return std::find(trace.begin(), trace.end(), event) != trace.end(); }
    // The trace with only the events named in `keep`, in their order.
    Trace Filtered(const std::vector<std::string>& keep) const {
        Trace out;
        for (const auto& e : trace)
            if (std::find(keep.begin(), keep.end(), e) != keep.end()) out.push_back(e);
        return out;
    }

    // The coin changes from the completion of level `level` to the load of the next one.
    std::vector<float> ChangesAfterCompleting(int level) const {
        const std::size_t from = changesAtCompletion.at(static_cast<std::size_t>(level - 1));
        const std::size_t to = changesAtLoad.at(static_cast<std::size_t>(level));
        return {coinChanges.begin() + static_cast<long>(from), coinChanges.begin() + static_cast<long>(to)};
    }

    // Warnings and errors of a log, one per line, for a failure message.
    static std::string Problems(engine::MemoryLogSink& log) {
        std::string out;
        for (const auto& e : log.Entries())
            if (e.level == engine::LogLevel::Warning || e.level == engine::LogLevel::Error) out += e.text + "\n";
        return out;
    }

    engine::World& world() { return *_world; }
    PlayerController* Player() { return _world->FindFirst<PlayerController>(); }
    static float Coins() {
        return Plugins::QorvStats::PlayerStats::IsInitialized() ? PlayerData::Instance().CurrencyAmount() : 0.0f;
    }

    std::string bootScene{engine::SceneLoader::kBootScene};
    engine::ScopedPreferencesStore store;
    app::AutoplayBot bot;
    bool botPlays = true;
    std::function<void()> beforeStep;  // runs before the bot's input of each frame
    Trace trace;
    // The coins at each of those moments, in order.
    std::vector<float> coinsAtLoad;
    std::vector<float> coinsAtRunStart;
    std::vector<float> coinsAtRunEnd;
    std::vector<float> coinsAtCompletion;
    // Every change of the coins, as the amount it added (negative when spent), and how many
    // changes there had been at each load and completion.
    std::vector<float> coinChanges;
    std::vector<std::size_t> changesAtLoad;
    std::vector<std::size_t> changesAtCompletion;
    float furthest = 0;

private:
    std::unique_ptr<engine::World> _world;
    std::vector<engine::Subscription> _tokens;
    float _lastCoins = 0;
    bool _gameOverShown = false;
    std::vector<Tavrin::Scripts::Views::Panels::GameOverPanel*> _panels;
    bool _endGameSeen = false;
};

}  // namespace scenarios
