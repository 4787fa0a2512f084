#pragma once

// The shipped game as monling-run starts it headless (boot scene from the data folder, the saved
// record in memory, the autoplay bot at the controls), with a clock on every frame and a count of
// the heap allocations each frame makes. Shared by the benchmarks that measure real levels.

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "app/common/WorldCanvasProjection.h"
#include "app/headless/AutoplayBot.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/Nav.h"
#include "game/runner/effects/ParticleColors.h"
#include "game/shell/GameController.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"
#include "game/shell/LevelNavigation.h"
#include "game/stats/PlayerData.h"
#include "game/stats/StatKeys.h"
#include "game/types/GameTypes.h"

namespace bench {

// Heap allocations made by this program so far (the benchmark program replaces operator new).
std::uint64_t Allocations();

struct FrameRecord {
    double ms = 0;
    std::uint64_t allocations = 0;
    int level = 0;          // the level shown (0 before the first)
    bool running = false;   // a run was under way for the whole frame
    bool requested = false; // a level was asked for in this frame
    bool built = false;     // a level was made in this frame
};

class ShippedGame {
public:
    // `level`: the saved player level to start at (1: a fresh record).
    explicit ShippedGame(int level = 1) {
        Reset();
        engine::RegisterEngineTypes();
        RegisterGameTypes();
        engine::Resources::ClearCache();
        if (level > 1) {
            _store->SetInt(Game::Scripts::Models::StatKeys::PlayerLevel, level);
            _store->Save();
        }
        _world = std::make_unique<engine::World>();
        engine::InstallAssetLoaders(*_world);
        app::InstallWorldCanvasProjection(*_world);
        _tokens.push_back(LevelController::LevelLoadRequested.Subscribe([this](int l) {
            _requested = true;
            _requestedLevel = l;
        }));
        _tokens.push_back(InLevelController::RunningState.Subscribe([this] { _running = true; }));
        _tokens.push_back(LevelBehaviour::Completed.Subscribe([this](bool) { _running = false; }));
        const auto start = std::chrono::steady_clock::now();
        _loaded = engine::SceneLoader::Load(*_world, engine::SceneLoader::kBootScene);
        sceneLoadMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    }
    ~ShippedGame() {
        _tokens.clear();
        if (_world) _world->Shutdown();
        _world.reset();
        Reset();
    }
    ShippedGame(const ShippedGame&) = delete;
    ShippedGame& operator=(const ShippedGame&) = delete;

    bool Loaded() const { return _loaded; }
    engine::World& World() { return *_world; }

    // One frame: the bot's input (timed into BotMs), then the step, timed and counted on its own.
    const FrameRecord& Frame() {
        const auto t0 = std::chrono::steady_clock::now();
        bot.Feed(*_world);
        _botMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        StepOnly();
        return frames.back();
    }
    template <class F>
    void PlayUntil(F&& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) Frame();
    }
    double BotMs() const { return _botMs; }

    std::vector<FrameRecord> frames;
    double sceneLoadMs = 0;
    app::AutoplayBot bot;

private:
    void StepOnly() {
        const bool runningBefore = _running;
        _requested = false;
        const LevelBehaviour* before = CurrentLevel();
        const std::uint64_t a0 = Allocations();
        const auto t0 = std::chrono::steady_clock::now();
        _world->Step();
        const auto t1 = std::chrono::steady_clock::now();
        FrameRecord r;
        r.allocations = Allocations() - a0;
        r.ms = std::chrono::duration<double, std::milli>(t1 - t0).count();
        const LevelBehaviour* after = CurrentLevel();
        r.built = after && after != before;
        if (r.built) _level = _requestedLevel;
        r.level = _level;
        r.requested = _requested;
        r.running = runningBefore && _running;
        frames.push_back(r);
    }
    static const LevelBehaviour* CurrentLevel() {
        const LevelController* c = LevelController::instance();
        return c ? c->CurrentLevel() : nullptr;
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        KestrumNavigation::Nav::Reset();
        LevelNavigation::Install(nullptr);
        Game::Scripts::Models::PlayerData::ResetForTests();
        GameController::ResetForTests();
        ParticleColors::ResetForTests();
    }

    engine::ScopedLogCapture _quiet;
    engine::ScopedPreferencesStore _store;
    std::unique_ptr<engine::World> _world;
    std::vector<engine::Subscription> _tokens;
    bool _loaded = false;
    bool _requested = false;
    bool _running = false;
    int _requestedLevel = 0;
    int _level = 0;
    double _botMs = 0;
};

}  // namespace bench
