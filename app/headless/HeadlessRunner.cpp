#include "app/headless/HeadlessRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <numeric>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/common/QuitGame.h"
#include "app/common/QuitSignals.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace app {

namespace {

RunSummary::FrameTimes Times(std::vector<double>& ms) {
    RunSummary::FrameTimes t;
    t.frames = static_cast<long>(ms.size());
    if (ms.empty()) return t;
    t.meanMs = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    t.maxMs = *std::max_element(ms.begin(), ms.end());
    // The nearest-rank 99th percentile.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ms.size()))) - 1;
    std::nth_element(ms.begin(), ms.begin() + static_cast<long>(rank), ms.end());
    t.p99Ms = ms[rank];
    return t;
}

// To `scale` parts of one (1000: three decimals), so that the figures print short.
double Rounded(double v, double scale) { return std::round(v * scale) / scale; }

}  // namespace

RunSummary HeadlessRunner::Run(engine::World& world, long frames, const std::function<void()>& beforeFrame) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    RunSummary s;
    engine::Subscription runs = InLevelController::RunningState.Subscribe([&s] { ++s.runsStarted; });
    engine::Subscription completed = LevelBehaviour::Completed.Subscribe([&s](bool) { ++s.levelsCompleted; });
    RunReport report(world);
    std::vector<double> stepMs, loadMs;
    stepMs.reserve(static_cast<std::size_t>(std::clamp(frames, 0L, 1'000'000L)));
    // A quit signal ends the run between frames, through the same quit path as the last frame.
    for (long i = 0; i < frames && !world.QuitRequested() && !QuitSignals::Received(); ++i) {
        if (beforeFrame) beforeFrame();
        const long loadsBefore = report.LevelsStarted();
        const auto stepStart = Clock::now();
        if (_stats) _stats->BeginFrame();
        world.Step();
        if (_stats) _stats->EndFrame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - stepStart).count();
        (report.LevelsStarted() != loadsBefore ? loadMs : stepMs).push_back(ms);
        ++s.frames;
    }
    s.gameSeconds = world.GetTime().GameTime();
    s.played = report.Played();
    s.upgradesBought = report.UpgradesBought();
    s.simulation = Times(stepMs);
    s.levelLoads = Times(loadMs);
    if (const LevelController* levels = world.FindFirst<LevelController>())
        for (int n = 1; n <= static_cast<int>(levels->Levels().size()); ++n) {
            const std::string path = levels->GetLevelPath(n);
            s.templates.push_back(path.substr(path.find_last_of('/') + 1));
        }
    QuitGame(world);
    s.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (Plugins::QorvStats::PlayerStats::IsInitialized()) {
        auto& player = Game::Scripts::Models::PlayerData::Instance();
        s.progress = RunSummary::Progress{player.PlayerLevel(), player.CurrencyAmount(), player.GemAmount(),
                                          player.PlayerTier(), {}};
        s.progress->upgradeLevels = {{"Income", player.IncomeUpgradeLevel()},
                                     {"Experience", player.ExperienceUpgradeLevel()},
                                     {"VimbleUpgrade", player.VimbleUpgradeLevel()},
                                     {"AttackSpeed", player.AttackSpeedUpgradeLevel()}};
    }
    return s;
}

std::string HeadlessRunner::FormatSummary(const RunSummary& s, const std::string& playedBy) {
    std::string line = fmt::format("monling-run: {} frames, {:.2f} s of game time, {:.3f} s wall time", s.frames,
                                   s.gameSeconds, s.wallSeconds);
    if (s.progress)
        line += fmt::format(", level {}, {:.0f} coins, {} run(s) started, {} level(s) completed{}", s.progress->level,
                            s.progress->coins, s.runsStarted, s.levelsCompleted, playedBy);
    return line;
}

std::string HeadlessRunner::FormatJson(const RunSummary& s) {
    using nlohmann::ordered_json;
    ordered_json j;
    j["frames"] = s.frames;
    j["gameSeconds"] = Rounded(s.gameSeconds, 1000);
    const auto won = std::count_if(s.played.begin(), s.played.end(), [](const auto& p) { return p.won; });
    j["levelsPlayed"] = s.played.size();
    j["won"] = won;
    j["lost"] = static_cast<long>(s.played.size()) - won;
    ordered_json templates = ordered_json::object();
    for (const std::string& name : s.templates) templates[name] = {{"won", 0}, {"lost", 0}};
    for (const auto& p : s.played) {
        ordered_json& t = templates[p.levelTemplate];
        if (t.is_null()) t = {{"won", 0}, {"lost", 0}};
        t[p.won ? "won" : "lost"] = t[p.won ? "won" : "lost"].get<int>() + 1;
    }
    j["templates"] = std::move(templates);
    const std::size_t recent = std::min<std::size_t>(12, s.played.size());
    j["lastTwelve"] = {{"played", recent},
                       {"won", std::count_if(s.played.end() - static_cast<long>(recent), s.played.end(),
                                             [](const auto& p) { return p.won; })}};
    if (s.progress) {
        j["level"] = s.progress->level;
        j["coins"] = Rounded(s.progress->coins, 100);
        j["gems"] = s.progress->gems;
        j["playerTier"] = s.progress->playerTier;
        ordered_json levels = ordered_json::object();
        for (const auto& [name, level] : s.progress->upgradeLevels) levels[name] = level;
        j["upgrades"] = std::move(levels);
    }
    j["upgradesBought"] = s.upgradesBought;
    ordered_json runs = ordered_json::array();
    for (const auto& p : s.played)
        runs.push_back({{"level", p.level}, {"template", p.levelTemplate}, {"won", p.won}, {"startTier", p.startTier},
                        {"highestTier", p.highestTier}, {"upgradesBought", p.upgradesBought}});
    j["runs"] = std::move(runs);
    auto times = [](const RunSummary::FrameTimes& t) {
        return ordered_json{{"frames", t.frames}, {"meanMs", Rounded(t.meanMs, 1000)},
                            {"p99Ms", Rounded(t.p99Ms, 1000)}, {"maxMs", Rounded(t.maxMs, 1000)}};
    };
    j["wallClock"] = {{"seconds", Rounded(s.wallSeconds, 1000)},
                      {"simulation", times(s.simulation)},
                      {"levelLoads", times(s.levelLoads)}};
    return j.dump();
}

}  // namespace app
