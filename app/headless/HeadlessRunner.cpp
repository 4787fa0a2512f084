/*
 * Steps a world for a number of frames without a window, counting runs and levels through event
 * subscriptions, then quits and gathers the totals that FormatSummary turns into a line of text.
 */
#include "app/headless/HeadlessRunner.h"

#include <chrono>

#include <fmt/format.h>

#include "app/common/QuitGame.h"
#include "app/common/QuitSignals.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace app {

RunSummary HeadlessRunner::Run(engine::World& world, long frames, const std::function<void()>& beforeFrame) {
    const auto start = std::chrono::steady_clock::now();
    RunSummary s;
    // Both handlers write into the local summary by reference. The subscriptions are declared
    // after it, so they are destroyed before it, and they still count during QuitGame.
    engine::Subscription runs = InLevelController::RunningState.Subscribe([&s] { ++s.runsStarted; });
    engine::Subscription completed = LevelBehaviour::Completed.Subscribe([&s](bool) { ++s.levelsCompleted; });
    // A quit signal ends the run between frames, through the same quit path as the last frame.
    for (long i = 0; i < frames && !world.QuitRequested() && !QuitSignals::Received(); ++i) {
        // Called outside BeginFrame and EndFrame, so its time does not enter the frame statistics.
        if (beforeFrame) beforeFrame();
        if (_stats) _stats->BeginFrame();
        world.Step();
        if (_stats) _stats->EndFrame();
        ++s.frames;
    }
    // Game time is taken before the quit path and wall time after it, so only the wall time
    // includes quitting.
    s.gameSeconds = world.GetTime().GameTime();
    QuitGame(world);
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (Plugins::QorvStats::PlayerStats::IsInitialized()) {
        auto& player = Game::Scripts::Models::PlayerData::Instance();
        s.progress = RunSummary::Progress{player.PlayerLevel(), player.CurrencyAmount()};
    }
    return s;
}

std::string HeadlessRunner::FormatSummary(const RunSummary& s, const std::string& playedBy) {
    std::string line = fmt::format("monling-run: {} frames, {:.2f} s of game time, {:.3f} s wall time", s.frames,
                                   s.gameSeconds, s.wallSeconds);
    // Without progress the line ends after the wall time: the run and level counts and playedBy
    // are left out too.
    if (s.progress)
        line += fmt::format(", level {}, {:.0f} coins, {} run(s) started, {} level(s) completed{}", s.progress->level,
                            s.progress->coins, s.runsStarted, s.levelsCompleted, playedBy);
    return line;
}

}  // namespace app
