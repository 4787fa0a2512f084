#include "app/desktop/Screenshot.h"

#include "app/common/FrameStats.h"
#include "app/common/QuitGame.h"
#include "app/common/QuitSignals.h"
#include "app/desktop/OffscreenRenderer.h"
#include "engine/core/World.h"

namespace app {

bool RenderScreenshot(engine::World& world, const std::string& path, int width, int height, FrameStats* stats) {
    OffscreenRenderer renderer;
    if (!renderer.Open(width > 0 ? width : world.ScreenWidth(), height > 0 ? height : world.ScreenHeight()))
        return false;
    const auto start = FrameStats::Clock::now();
    renderer.Render(world);
    OffscreenRenderer::Finish();
    if (stats) stats->AddRender(std::chrono::duration<double, std::milli>(FrameStats::Clock::now() - start).count());
    const bool saved = renderer.SavePng(path);
    if (saved && stats) stats->MarkShown();
    return saved;
}

int RunScreenshot(engine::World& world, const std::string& path, long frames, const std::function<void()>& beforeFrame,
                  FrameStats* stats) {
    for (long i = 0; i < frames && !world.IsShutDown() && !world.QuitRequested() && !QuitSignals::Received(); ++i) {
        if (beforeFrame) beforeFrame();
        if (stats) stats->BeginFrame();
        world.Step();
        if (stats) stats->EndFrame();
    }
    const bool ok = !world.IsShutDown() && !QuitSignals::Received() && RenderScreenshot(world, path, 0, 0, stats);
    QuitGame(world);
    return ok ? 0 : 1;
}

}  // namespace app
