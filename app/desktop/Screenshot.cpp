#include "app/desktop/Screenshot.h"

#include "app/common/QuitGame.h"
#include "app/common/QuitSignals.h"
#include "app/desktop/OffscreenRenderer.h"
#include "engine/core/World.h"

namespace app {

bool RenderScreenshot(engine::World& world, const std::string& path, int width, int height) {
    OffscreenRenderer renderer;
    if (!renderer.Open(width > 0 ? width : world.ScreenWidth(), height > 0 ? height : world.ScreenHeight()))
        return false;
    renderer.Render(world);
    return renderer.SavePng(path);
}

int RunScreenshot(engine::World& world, const std::string& path, long frames, const std::function<void()>& beforeFrame) {
    for (long i = 0; i < frames && !world.IsShutDown() && !world.QuitRequested() && !QuitSignals::Received(); ++i) {
        if (beforeFrame) beforeFrame();
        world.Step();
    }
    const bool ok = !world.IsShutDown() && !QuitSignals::Received() && RenderScreenshot(world, path);
    QuitGame(world);
    return ok ? 0 : 1;
}

}  // namespace app
