/*
 * Measures how long the real game takes to draw while a level is being run, for the first level
 * and the last. RenderRunningFrames does the work for both: it boots the game from a saved level,
 * lets the bot play until the run has started, and then alternates an untimed game step with a
 * timed render. Game state held in statics outlives a world, so it is reset before the boot and
 * again after the world is gone.
 */
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "app/common/WorldCanvasProjection.h"
#include "app/desktop/OffscreenRenderer.h"
#include "app/headless/AutoplayBot.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/Nav.h"
#include "game/runner/effects/ParticleColors.h"
#include "game/shell/GameController.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelNavigation.h"
#include "game/stats/PlayerData.h"
#include "game/stats/StatKeys.h"
#include "game/types/GameTypes.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::StatKeys;

constexpr int kLevelCount = 6;        // the templates Level_1 .. Level_6
constexpr int kFramesIntoTheRun = 90;  // the running camera has settled
constexpr int kRenderedFrames = 400;   // about 7 s of running, well before any end wall

void ResetGameStatics() {
    engine::detail::EventBase::ClearAll();
    KestrumCoroutine::CoroutineController::Reset();
    KestrumNavigation::Nav::Reset();
    LevelNavigation::Install(nullptr);
    PlayerData::ResetForTests();
    GameController::ResetForTests();
    ParticleColors::ResetForTests();
}

// The shipped game at the phone window size, started at `level` and played by the bot until the
// run is under way; each iteration plays one more frame (untimed) and renders it (timed, GPU
// work included).
void RenderRunningFrames(benchmark::State& state, int level) {
    ResetGameStatics();
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::ScopedPreferencesStore store;
    // Has to be stored before the boot scene loads, since the game picks its starting level from
    // the saved record.
    store->SetInt(StatKeys::PlayerLevel, level);
    auto world = std::make_unique<engine::World>(engine::WorldOptions{12345, 1.0 / 60, 540, 960});
    engine::InstallAssetLoaders(*world);
    app::InstallWorldCanvasProjection(*world);
    bool running = false;
    auto token = InLevelController::RunningState.Subscribe([&running] { running = true; });
    if (!engine::SceneLoader::Load(*world, engine::SceneLoader::kBootScene)) {
        state.SkipWithError("the boot scene could not be loaded");
        return;
    }
    app::AutoplayBot bot;
    auto step = [&] {
        // The bot goes first, so that its input is there for the step that follows.
        bot.Feed(*world);
        world->Step();
    };
    // Stops at 3000 frames, 50 seconds of play, so that a bot stuck in a menu ends in an error and
    // not in an endless loop.
    for (int i = 0; i < 3000 && !running; ++i) step();
    for (int i = 0; i < kFramesIntoTheRun; ++i) step();
    if (!running) {
        state.SkipWithError("the bot never started the run");
        return;
    }
    app::OffscreenRenderer renderer;
    if (!renderer.Open(540, 960)) {
        state.SkipWithError("no GL 3.3 context");
        return;
    }
    double meshes = 0, drawnMeshes = 0, draws = 0, triangles = 0;
    std::vector<double> ms;
    ms.reserve(kRenderedFrames);
    for (auto _ : state) {
        state.PauseTiming();
        step();
        state.ResumeTiming();
        // The benchmark's own timer keeps only a total, so each frame is also clocked by hand for
        // the median and the tail. Finish is inside the span to count the GPU's work too.
        const auto start = std::chrono::steady_clock::now();
        renderer.Render(*world);
        app::OffscreenRenderer::Finish();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        // Sums over all frames, which kAvgIterations later divides by the iteration count; this
        // one is the length of the draw list, drawnMeshes what the renderer reports for the frame.
        meshes += static_cast<double>(renderer.GetPresenter().LastList().meshes.size());
        const auto& drawn = renderer.GetPresenter().Renderer().LastFrame();
        draws += drawn.draws;
        drawnMeshes += drawn.meshes;
        triangles += static_cast<double>(drawn.triangles);
    }
    // Per-frame figures beside the mean: a median that one slow frame cannot move, and the tail.
    std::sort(ms.begin(), ms.end());
    // Both picks rely on the sort above: 400 samples give ms[200] and ms[380]. With no samples,
    // size() - 1 would wrap around, hence the check.
    if (!ms.empty()) {
        state.counters["median_ms"] = ms[ms.size() / 2];
        state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
    }
    state.counters["meshes"] = benchmark::Counter(meshes, benchmark::Counter::kAvgIterations);
    state.counters["drawn_meshes"] = benchmark::Counter(drawnMeshes, benchmark::Counter::kAvgIterations);
    state.counters["draws"] = benchmark::Counter(draws, benchmark::Counter::kAvgIterations);
    state.counters["triangles"] = benchmark::Counter(triangles, benchmark::Counter::kAvgIterations);
    // The world shuts down while the statics and the subscription are still in place; only then
    // are they cleared.
    world->Shutdown();
    world.reset();
    token = {};
    ResetGameStatics();
}

void BM_RenderFirstLevelRunning(benchmark::State& state) { RenderRunningFrames(state, 1); }
void BM_RenderLastLevelRunning(benchmark::State& state) { RenderRunningFrames(state, kLevelCount); }
// The count is fixed because every iteration plays the run one frame further: a count chosen by
// the library could carry it past the stretch meant to be measured.
BENCHMARK(BM_RenderFirstLevelRunning)->Unit(benchmark::kMillisecond)->Iterations(kRenderedFrames);
BENCHMARK(BM_RenderLastLevelRunning)->Unit(benchmark::kMillisecond)->Iterations(kRenderedFrames);

}  // namespace
