#include "app/headless/HeadlessRunner.h"

#include <chrono>

#include <fmt/format.h>

#include "engine/core/World.h"

namespace app {

RunSummary HeadlessRunner::Run(engine::World& world, long frames, const std::function<void()>& beforeFrame) {
    const auto start = std::chrono::steady_clock::now();
    RunSummary s;
    for (long i = 0; i < frames && !world.QuitRequested(); ++i) {
        if (beforeFrame) beforeFrame();
        world.Step();
        ++s.frames;
    }
    s.gameSeconds = world.GetTime().GameTime();
    world.Shutdown();
    s.wallSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return s;
}

std::string HeadlessRunner::FormatSummary(const RunSummary& s) {
    return fmt::format("monling-run: {} frames, {:.2f} s of game time, {:.3f} s wall time", s.frames, s.gameSeconds,
                       s.wallSeconds);
}

}  // namespace app
