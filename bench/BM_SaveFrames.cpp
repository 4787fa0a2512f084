#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "app/common/WorldCanvasProjection.h"
#include "app/headless/AutoplayBot.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/SqlitePreferencesBackend.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/Nav.h"
#include "game/shell/GameController.h"
#include "game/shell/LevelNavigation.h"
#include "game/stats/PlayerData.h"
#include "game/types/GameTypes.h"

namespace {

constexpr int kFrames = 6000;

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The shipped game played by the autoplay bot for 6,000 frames, saving into a real file in a
// fresh folder under TMPDIR (put it on the disk the game saves to). A save frame is one in
// which a commit reached the file; the counters give those frames' times in milliseconds
// beside all frames' median.
void BM_SaveFrames(benchmark::State& state) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    std::vector<double> saveFrames;
    std::vector<double> allFrames;
    for (auto _ : state) {
        const auto dir = std::filesystem::temp_directory_path() / ("monling-bench-saves-" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir);
        engine::ScopedLogCapture quiet;
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        KestrumNavigation::Nav::Reset();
        LevelNavigation::Install(nullptr);
        Game::Scripts::Models::PlayerData::ResetForTests();
        GameController::ResetForTests();
        engine::PreferencesStore::SetInstance(engine::PreferencesStore::OpenFile(dir / "prefs.sqlite"));
        auto& backend = static_cast<engine::SqlitePreferencesBackend&>(engine::PreferencesStore::Instance().Backend());
        {
            engine::World world;
            engine::InstallAssetLoaders(world);
            app::InstallWorldCanvasProjection(world);
            if (!engine::SceneLoader::Load(world, engine::SceneLoader::kBootScene)) {
                state.SkipWithError("the boot scene did not load");
                break;
            }
            app::AutoplayBot bot;
            for (int i = 0; i < kFrames; ++i) {
                const long commits = backend.Commits();
                bot.Feed(world);
                const auto start = std::chrono::steady_clock::now();
                world.Step();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                allFrames.push_back(ms);
                if (backend.Commits() != commits) saveFrames.push_back(ms);
            }
            world.Shutdown();
        }
        engine::PreferencesStore::SetInstance(nullptr);
        std::filesystem::remove_all(dir);
    }
    state.counters["save_frames"] = static_cast<double>(saveFrames.size());
    state.counters["save_median_ms"] = Median(saveFrames);
    state.counters["save_max_ms"] = saveFrames.empty() ? 0 : *std::max_element(saveFrames.begin(), saveFrames.end());
    state.counters["frame_median_ms"] = Median(allFrames);
}

BENCHMARK(BM_SaveFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
