#include "app/desktop/Desktop.h"

#include <chrono>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <fmt/format.h>

#include "app/common/FrameStats.h"
#include "app/common/QuitGame.h"
#include "app/desktop/DebugConsolePanel.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/MixerAudioBackend.h"
#include "app/desktop/OffscreenTarget.h"
#include "app/desktop/PresentHook.h"
#include "app/desktop/Presenter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

bool CanOpenWindow() { return GlWindow::CanOpenWindow(); }

bool OffscreenDriverAsked() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver && std::strcmp(driver, "offscreen") == 0;
}

int RunDesktop(engine::World& world, const DesktopOptions& options) {
    const bool offscreen = options.offscreen;
    GlWindow window;
    if (!window.Open(options.title, options.windowWidth, options.windowHeight, !offscreen)) return 1;
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    // The offscreen driver's window has no framebuffer of its own to show.
    OffscreenTarget target;
    if (offscreen && !target.Create(options.windowWidth, options.windowHeight)) {
        engine::Log::Error("the offscreen window's framebuffer could not be made");
        return 1;
    }
    Presenter presenter;
    if (!presenter.Init(options.dataDir)) return 1;

    if (auto mixer = MixerAudioBackend::Open()) world.GetSystem<engine::AudioSystem>().SetBackend(std::move(mixer));

    // No key reaches a hidden window: no console there.
    DebugConsolePanel console;
    if (!offscreen && !console.Init(window.Handle(), window.Context()))
        engine::Log::Warning("the debug console panel could not start; F1 does nothing");
    DesktopInput input(world);
    input.SetConsoleToggle([&console] { console.Toggle(); });
    input.SetEventFilter([&console](const SDL_Event& e) { return console.HandleEvent(e); });
    DesktopInput::InstallSignalHandlers();

    // Offscreen, the world keeps its fixed clock: every frame is one step of 1/60 s, as headless.
    if (!offscreen) world.SetClock(std::make_unique<engine::WallClock>());
    int windowWidth = 0, windowHeight = 0;
    auto syncSize = [&] {
        int w = 0, h = 0;
        window.WindowSize(w, h);
        if (w <= 0 || h <= 0 || (w == windowWidth && h == windowHeight)) return;
        windowWidth = w;
        windowHeight = h;
        // Screen space is the window's pixels.
        world.SetScreenSize(w, h);
        input.SetWindowSize(w, h);
    };
    syncSize();

    PresentHook& hook = world.GetSystem<PresentHook>();
    FrameStats* stats = options.stats;
    hook.Set([&] {
        const auto start = std::chrono::steady_clock::now();
        if (offscreen) {
            target.Bind();
            presenter.Present(world, target.Width(), target.Height());
            glFinish();
        } else {
            int fw = 0, fh = 0;
            window.DrawableSize(fw, fh);
            presenter.Present(world, fw, fh);
            console.Draw(world);
            // Timed up to the finished image, so that waiting for vsync in the swap stays out.
            if (stats) glFinish();
        }
        if (stats)
            stats->AddRender(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        if (!offscreen) window.Swap();
        if (stats) stats->MarkShown();
    });

    long frame = 0;
    while (!options.frames || frame < *options.frames) {
        const Uint64 start = SDL_GetPerformanceCounter();
        input.PumpEvents();
        if (input.QuitRequested() || world.QuitRequested() || world.IsShutDown()) break;
        syncSize();
        if (options.beforeFrame) options.beforeFrame();
        if (stats) stats->BeginFrame();
        world.Step();
        if (stats) stats->EndFrame();
        ++frame;
        if (offscreen) continue;
        // Cap at the target rate (vsync may already hold us back).
        const int fps = world.GetTime().TargetFrameRate() > 0 ? world.GetTime().TargetFrameRate() : options.targetFrameRate;
        if (fps > 0) {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - start) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            const double wait = 1.0 / fps - elapsed;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    hook.Set(nullptr);
    QuitGame(world);
    return 0;
}

}  // namespace app
