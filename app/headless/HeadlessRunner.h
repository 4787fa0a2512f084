#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/common/FrameStats.h"
#include "app/common/Options.h"
#include "app/headless/RunReport.h"

namespace engine {
class World;
}

namespace app {

struct RunSummary {
    long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
    // What the game got through: runs started (first drags), levels completed (continue pressed).
    int runsStarted = 0;
    int levelsCompleted = 0;
    // The saved player record at the end; none when the scene never started the stat store.
    struct Progress {
        int level = 0;
        double coins = 0;
        int gems = 0;
        int playerTier = 0;
        std::vector<std::pair<std::string, int>> upgradeLevels;  // by upgrade name, in the upgrades' order
    };
    std::optional<Progress> progress;
    // Each level played to its completion, and the purchases made.
    std::vector<RunReport::PlayedLevel> played;
    std::vector<std::string> templates;  // the level list's templates, in play order
    int upgradesBought = 0;
    // Wall-clock time of the world's steps, the frames that loaded a level apart from the others.
    struct FrameTimes {
        long frames = 0;
        double meanMs = 0;
        double p99Ms = 0;
        double maxMs = 0;
    };
    FrameTimes simulation;
    FrameTimes levelLoads;
};

// Steps a world at a fixed delta without a window, then runs the quit path.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options) : _options(options) {}
    // beforeFrame, when given, runs before each frame (scripted input feeds there).
    RunSummary Run(engine::World& world, long frames, const std::function<void()>& beforeFrame = {});
    // One line: "monling-run: 600 frames, 10.00 s of game time, 0.350 s wall time, level 2, 180 coins,
    // 2 run(s) started, 1 level(s) completed" followed by `playedBy` (" by the autoplay bot").
    static std::string FormatSummary(const RunSummary& summary, const std::string& playedBy = {});
    // One JSON object on one line (--json). Everything but "wallClock" is the same for every run
    // of the same build, data, seed and input from the same saved record.
    static std::string FormatJson(const RunSummary& summary);
    // Times every frame's step into `stats` (none: no timing).
    void SetStats(FrameStats* stats) { _stats = stats; }

private:
    Options _options;
    FrameStats* _stats = nullptr;
};

}  // namespace app
