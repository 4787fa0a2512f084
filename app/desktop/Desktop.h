#pragma once

#include <functional>
#include <optional>
#include <string>

#include "monling/DataDir.h"

namespace engine {
class World;
}

namespace app {

class FrameStats;

struct DesktopOptions {
    int windowWidth = 540;  // portrait, phone shaped
    int windowHeight = 960;
    std::optional<long> frames;  // quit after this many frames
    std::string dataDir = MONLING_DATA_DIR;
    std::string title = "Monling Run";
    int targetFrameRate = 60;  // when the world sets none
    // Hidden, on the offscreen video driver: every frame is drawn into an image at the world's
    // fixed clock, with no vsync and no frame cap, so that the figures are the frames' own cost.
    bool offscreen = false;
    std::function<void()> beforeFrame;  // runs before each frame (the autoplay bot offscreen)
    FrameStats* stats = nullptr;        // times each frame's simulation and render
};

// Whether a window can be shown (a display exists; SDL_VIDEODRIVER is not offscreen/dummy).
bool CanOpenWindow();
// Whether SDL_VIDEODRIVER asks for the offscreen driver (a window with no display).
bool OffscreenDriverAsked();

// Shows a world in a window until it is closed, Quit() is called, SIGINT/SIGTERM arrive or the
// frame limit is reached; then runs the quit path (World::Shutdown). Returns the exit code.
// `start` builds the world (or returns null, having said why) on a thread of its own, which also
// plays the first frame while this one opens the window; the world is this thread's once the
// first frame is shown.
int RunDesktop(const std::function<engine::World*()>& start, const DesktopOptions& options);

}  // namespace app
