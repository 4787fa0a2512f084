#pragma once

#include <functional>
#include <optional>
#include <string>

#include "app/common/FrameStats.h"
#include "app/common/Options.h"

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
    // The saved player level and coins at the end; none when the scene never started the stat store.
    struct Progress {
        int level = 0;
        double coins = 0;
    };
    std::optional<Progress> progress;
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
    // Times every frame's step into `stats` (none: no timing).
    void SetStats(FrameStats* stats) { _stats = stats; }

private:
    Options _options;
    FrameStats* _stats = nullptr;
};

}  // namespace app
