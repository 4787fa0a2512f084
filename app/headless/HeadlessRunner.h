#pragma once

#include <functional>
#include <string>

#include "app/common/Options.h"

namespace engine {
class World;
}

namespace app {

struct RunSummary {
    long frames = 0;
    double gameSeconds = 0;
    double wallSeconds = 0;
};

// Steps a world at a fixed delta without a window, then runs the quit path.
class HeadlessRunner {
public:
    explicit HeadlessRunner(const Options& options) : _options(options) {}
    // beforeFrame, when given, runs before each frame (scripted input feeds there).
    RunSummary Run(engine::World& world, long frames, const std::function<void()>& beforeFrame = {});
    static std::string FormatSummary(const RunSummary& summary);

private:
    Options _options;
};

}  // namespace app
