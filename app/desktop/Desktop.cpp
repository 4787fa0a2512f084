#include "app/desktop/Desktop.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <future>

#include <SDL.h>
#include <fmt/format.h>

#include "app/common/FrameStats.h"
#include "app/common/QuitGame.h"
#include "app/common/QuitSignals.h"
#include "app/common/StartupWorker.h"
#include "app/desktop/DebugConsolePanel.h"
#include "app/desktop/DesktopInput.h"
#include "app/desktop/FontAtlas.h"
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

int RunDesktop(const std::function<engine::World*()>& start, const DesktopOptions& options) {
    const bool offscreen = options.offscreen;
    FrameStats* stats = options.stats;
    // Declared before the worker: its first frame's present draws with them.
    GlWindow window;
    OffscreenTarget target;
    Presenter presenter;
    DebugConsolePanel console;
    std::promise<std::unique_ptr<MixerAudioBackend>> mixerOpened;
    std::future<std::unique_ptr<MixerAudioBackend>> mixer = mixerOpened.get_future();
    // No GL here: the atlas is only pixels until the renderer uploads it.
    std::future<FontAtlas> font = std::async(std::launch::async, [] {
        FontAtlas atlas;
        atlas.Load(FontAtlas::kDefaultFontPath);
        return atlas;
    });

    auto present = [&](engine::World& world) {
        const auto begin = std::chrono::steady_clock::now();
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
            stats->AddRender(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
        if (!offscreen) window.Swap();
        if (stats) stats->MarkShown();
    };

    // The world starts (saved data, the scene, the first frame with its level) while this thread
    // opens the window; the first frame's present is handed back here.
    StartupWorker worker;
    engine::World* world = nullptr;
    bool firstFrameRan = false;
    worker.Start([&] {
        world = start();
        if (!world) return;
        // The audio device is attached before the first frame, as sounds may start in it.
        if (auto device = mixer.get()) world->GetSystem<engine::AudioSystem>().SetBackend(std::move(device));
        world->GetSystem<PresentHook>().Set([&worker, &present, w = world] {
            if (worker.InWork()) worker.RunOnServer([&] { present(*w); });
            else present(*w);
        });
        // Offscreen, the world keeps its fixed clock: every frame is one step of 1/60 s, as headless.
        if (!offscreen) world->SetClock(std::make_unique<engine::WallClock>());
        if ((options.frames && *options.frames <= 0) || QuitSignals::Received() || world->QuitRequested() ||
            world->IsShutDown())
            return;
        // The size the window opens at; the loop follows it should it change.
        world->SetScreenSize(options.windowWidth, options.windowHeight);
        if (options.beforeFrame) options.beforeFrame();
        if (stats) stats->BeginFrame();
        world->Step();
        if (stats) stats->EndFrame();
        firstFrameRan = true;
    });
    mixerOpened.set_value(MixerAudioBackend::Open());

    auto failed = [&] {
        worker.Abandon();
        if (world) {
            world->GetSystem<PresentHook>().Set(nullptr);
            // A frame played is saved like any other.
            if (firstFrameRan) QuitGame(*world);
        }
        return 1;
    };
    if (!window.Open(options.title, options.windowWidth, options.windowHeight, !offscreen)) return failed();
    SDL_GL_SetSwapInterval(offscreen ? 0 : 1);
    // The offscreen driver's window has no framebuffer of its own to show.
    if (offscreen && !target.Create(options.windowWidth, options.windowHeight)) {
        engine::Log::Error("the offscreen window's framebuffer could not be made");
        return failed();
    }
    if (!presenter.Init(options.dataDir, font.get())) return failed();
    // No key reaches a hidden window: no console there.
    if (!offscreen && !console.Init(window.Handle(), window.Context()))
        engine::Log::Warning("the debug console panel could not start; F1 does nothing");

    worker.ServeUntilDone();
    if (!world) return 1;

    DesktopInput input(*world);
    input.SetConsoleToggle([&console] { console.Toggle(); });
    input.SetEventFilter([&console](const SDL_Event& e) { return console.HandleEvent(e); });
    DesktopInput::InstallSignalHandlers();

    int windowWidth = 0, windowHeight = 0;
    auto syncSize = [&] {
        int w = 0, h = 0;
        window.WindowSize(w, h);
        if (w <= 0 || h <= 0 || (w == windowWidth && h == windowHeight)) return;
        windowWidth = w;
        windowHeight = h;
        // Screen space is the window's pixels.
        world->SetScreenSize(w, h);
        input.SetWindowSize(w, h);
    };
    syncSize();

    long frame = firstFrameRan ? 1 : 0;
    while (!options.frames || frame < *options.frames) {
        const Uint64 begin = SDL_GetPerformanceCounter();
        input.PumpEvents();
        if (input.QuitRequested() || world->QuitRequested() || world->IsShutDown()) break;
        syncSize();
        if (options.beforeFrame) options.beforeFrame();
        if (stats) stats->BeginFrame();
        world->Step();
        if (stats) stats->EndFrame();
        ++frame;
        if (offscreen) continue;
        // Cap at the target rate (vsync may already hold us back).
        const int fps =
            world->GetTime().TargetFrameRate() > 0 ? world->GetTime().TargetFrameRate() : options.targetFrameRate;
        if (fps > 0) {
            const double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - begin) /
                                   static_cast<double>(SDL_GetPerformanceFrequency());
            const double wait = 1.0 / fps - elapsed;
            if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
        }
    }
    world->GetSystem<PresentHook>().Set(nullptr);
    QuitGame(*world);
    return 0;
}

}  // namespace app
