#include "app/desktop/Desktop.h"

#include <SDL.h>
#include <fmt/format.h>

#include "app/common/QuitGame.h"
#include "app/desktop/DebugConsolePanel.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/GlWindow.h"
#include "app/desktop/MixerAudioBackend.h"
#include "app/desktop/PresentHook.h"
#include "app/desktop/Presenter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

bool CanOpenWindow() { return GlWindow::CanOpenWindow(); }

int RunDesktop(engine::World& world, const DesktopOptions& options) {
    GlWindow window;
    if (!window.Open(options.title, options.windowWidth, options.windowHeight, true)) return 1;
    SDL_GL_SetSwapInterval(1);
    Presenter presenter;
    if (!presenter.Init(options.dataDir)) return 1;

    if (auto mixer = MixerAudioBackend::Open()) world.GetSystem<engine::AudioSystem>().SetBackend(std::move(mixer));

    DebugConsolePanel console;
    if (!console.Init(window.Handle(), window.Context()))
        engine::Log::Warning("the debug console panel could not start; F1 does nothing");
    DesktopInput input(world);
    input.SetConsoleToggle([&console] { console.Toggle(); });
    input.SetEventFilter([&console](const SDL_Event& e) { return console.HandleEvent(e); });
    DesktopInput::InstallSignalHandlers();

    world.SetClock(std::make_unique<engine::WallClock>());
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
    hook.Set([&] {
        int fw = 0, fh = 0;
        window.DrawableSize(fw, fh);
        presenter.Present(world, fw, fh);
        console.Draw(world);
        window.Swap();
    });

    long frame = 0;
    while (!options.frames || frame < *options.frames) {
        const Uint64 start = SDL_GetPerformanceCounter();
        input.PumpEvents();
        if (input.QuitRequested() || world.QuitRequested() || world.IsShutDown()) break;
        syncSize();
        world.Step();
        ++frame;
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
