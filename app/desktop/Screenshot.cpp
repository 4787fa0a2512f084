/*
 * Draws a world into a PNG through an offscreen renderer, either at once or after playing a number
 * of frames. For a played run, three things go on side by side: the font loads, a worker builds
 * and steps the world, and the calling thread opens the renderer. They meet before the drawing,
 * which happens on the calling thread, and the quit path follows.
 */
#include "app/desktop/Screenshot.h"

#include <future>
#include <optional>

#include "app/common/FrameStats.h"
#include "app/common/QuitGame.h"
#include "app/common/QuitSignals.h"
#include "app/common/StartupWorker.h"
#include "app/desktop/FontAtlas.h"
#include "app/desktop/OffscreenRenderer.h"
#include "engine/core/World.h"

namespace app {

namespace {

bool Shoot(OffscreenRenderer& renderer, engine::World& world, const std::string& path, FrameStats* stats) {
    const auto start = FrameStats::Clock::now();
    renderer.Render(world);
    OffscreenRenderer::Finish();
    // The clock is read after Finish and before the PNG is written, so the time covers drawing but
    // not saving.
    if (stats) stats->AddRender(std::chrono::duration<double, std::milli>(FrameStats::Clock::now() - start).count());
    const bool saved = renderer.SavePng(path);
    if (saved && stats) stats->MarkShown();
    return saved;
}

}  // namespace

bool RenderScreenshot(engine::World& world, const std::string& path, int width, int height, FrameStats* stats) {
    OffscreenRenderer renderer;
    // Width and height fall back to the world's screen size independently of each other.
    if (!renderer.Open(width > 0 ? width : world.ScreenWidth(), height > 0 ? height : world.ScreenHeight()))
        return false;
    return Shoot(renderer, world, path, stats);
}

int RunScreenshot(const std::function<engine::World*()>& start, const std::string& path, long frames, int width,
                  int height, const std::function<void()>& beforeFrame, FrameStats* stats) {
    // The world starts and plays its frames on a thread of its own while this one opens the GL
    // context; the image is drawn here once they are done.
    std::future<FontAtlas> font = std::async(std::launch::async, [] {
        FontAtlas atlas;
        atlas.Load(FontAtlas::kDefaultFontPath);
        return atlas;
    });
    engine::World* world = nullptr;
    StartupWorker worker;
    worker.Start([&] {
        world = start();
        if (!world) return;
        // Checked before each step, so a shutdown or quit request ends the run with fewer frames
        // than asked.
        for (long i = 0; i < frames && !world->IsShutDown() && !world->QuitRequested() && !QuitSignals::Received();
             ++i) {
            if (beforeFrame) beforeFrame();
            if (stats) stats->BeginFrame();
            world->Step();
            if (stats) stats->EndFrame();
        }
    });
    std::optional<OffscreenRenderer> renderer;
    renderer.emplace();
    // Waits for the font here. A failed open doesn't return early, because the worker still uses
    // this function's locals by reference.
    if (!renderer->Open(width, height, MONLING_DATA_DIR, font.get())) renderer.reset();
    // The worker sets `world`, so it is read only after this call.
    worker.ServeUntilDone();
    if (!world) return 1;

    bool ok = !world->IsShutDown() && !QuitSignals::Received() && renderer;
    if (ok) {
        // The frames changed the screen's size: an image of the size it has now.
        if (renderer->Width() != world->ScreenWidth() || renderer->Height() != world->ScreenHeight()) {
            // The first renderer is closed before RenderScreenshot opens its own; the zeros select
            // the world's current size.
            renderer.reset();
            ok = RenderScreenshot(*world, path, 0, 0, stats);
        } else {
            ok = Shoot(*renderer, *world, path, stats);
        }
    }
    // Runs even when no image was made, so a failed shot still quits the game properly.
    QuitGame(*world);
    return ok ? 0 : 1;
}

int RunScreenshot(engine::World& world, const std::string& path, long frames, const std::function<void()>& beforeFrame,
                  FrameStats* stats) {
    return RunScreenshot([&world] { return &world; }, path, frames, world.ScreenWidth(), world.ScreenHeight(),
                         beforeFrame, stats);
}

}  // namespace app
