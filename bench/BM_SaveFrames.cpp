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
#include "game/shell/LevelController.h"
#include "game/shell/LevelNavigation.h"
#include "game/stats/PlayerData.h"
#include "game/types/GameTypes.h"

namespace {

constexpr int kFrames = 6000;

// Times each commit of the file store it wraps.
class TimedBackend final : public engine::PreferencesBackend {
public:
    explicit TimedBackend(const std::filesystem::path& file) : _inner(file) {}
    engine::PreferenceMap LoadAll() override { return _inner.LoadAll(); }
    bool Commit(const engine::PreferencesChanges& changes) override {
        const auto start = std::chrono::steady_clock::now();
        const bool ok = _inner.Commit(changes);
        commitMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        return ok;
    }
    std::string Describe() const override { return _inner.Describe(); }
    bool IsReady() const override { return _inner.IsReady(); }
    bool TryReopen() override { return _inner.TryReopen(); }
    long Commits() const { return _inner.Commits(); }

    double commitMs = 0;  // summed since last reset

private:
    engine::SqlitePreferencesBackend _inner;
};

double Median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// The shipped game played by the autoplay bot for 6,000 frames, saving into a real file in a
// fresh folder under TMPDIR (put it on the disk the game saves to). A save frame is one in
// which a commit reached the file. save_* are the save frames of play (the 15-second passes, the
// reward, the run's end, the tutorial); level_save_* those that also start the game or change the
// level, whose time is mostly the level's making and unmaking; commit_* the commits' own time, in
// all of them. Times in milliseconds.
void BM_SaveFrames(benchmark::State& state) {
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    std::vector<double> saveFrames;
    std::vector<double> allFrames;
    std::vector<double> commitTimes;
    std::vector<double> levelSaveFrames;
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
        std::filesystem::create_directories(dir);
        engine::PreferencesStore::SetInstance(
            std::make_unique<engine::PreferencesStore>(std::make_unique<TimedBackend>(dir / "prefs.sqlite")));
        auto& backend = static_cast<TimedBackend&>(engine::PreferencesStore::Instance().Backend());
        {
            engine::World world;
            engine::InstallAssetLoaders(world);
            app::InstallWorldCanvasProjection(world);
            if (!engine::SceneLoader::Load(world, engine::SceneLoader::kBootScene)) {
                state.SkipWithError("the boot scene did not load");
                break;
            }
            app::AutoplayBot bot;
            bool levelChanged = false;
            engine::Subscription loads = LevelController::LevelLoadRequested.Subscribe([&](int) { levelChanged = true; });
            for (int i = 0; i < kFrames; ++i) {
                const long commits = backend.Commits();
                backend.commitMs = 0;
                levelChanged = i == 0;
                bot.Feed(world);
                const auto start = std::chrono::steady_clock::now();
                world.Step();
                const double ms =
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
                allFrames.push_back(ms);
                if (backend.Commits() != commits) {
                    (levelChanged ? levelSaveFrames : saveFrames).push_back(ms);
                    commitTimes.push_back(backend.commitMs);
                }
            }
            world.Shutdown();
        }
        engine::PreferencesStore::SetInstance(nullptr);
        std::filesystem::remove_all(dir);
    }
    state.counters["save_frames"] = static_cast<double>(saveFrames.size());
    state.counters["save_median_ms"] = Median(saveFrames);
    state.counters["save_max_ms"] = saveFrames.empty() ? 0 : *std::max_element(saveFrames.begin(), saveFrames.end());
    state.counters["level_save_frames"] = static_cast<double>(levelSaveFrames.size());
    state.counters["level_save_max_ms"] =
        levelSaveFrames.empty() ? 0 : *std::max_element(levelSaveFrames.begin(), levelSaveFrames.end());
    state.counters["commit_median_ms"] = Median(commitTimes);
    state.counters["commit_max_ms"] = commitTimes.empty() ? 0 : *std::max_element(commitTimes.begin(), commitTimes.end());
    state.counters["frame_median_ms"] = Median(allFrames);
}

BENCHMARK(BM_SaveFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
