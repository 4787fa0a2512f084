#pragma once

#include <optional>
#include <string>

#include "monling/DataDir.h"

namespace engine {
class World;
}

namespace app {

struct DesktopOptions {
    int windowWidth = 540;  // portrait, phone shaped
    int windowHeight = 960;
    std::optional<long> frames;  // quit after this many frames
    std::string dataDir = MONLING_DATA_DIR;
    std::string title = "Monling Run";
    int targetFrameRate = 60;  // when the world sets none
};

// Whether a window can be shown (a display exists; SDL_VIDEODRIVER is not offscreen/dummy).
bool CanOpenWindow();

// Shows the world in a window until it is closed, Quit() is called, SIGINT/SIGTERM arrive or the
// frame limit is reached; then runs the quit path (World::Shutdown). Returns the exit code.
int RunDesktop(engine::World& world, const DesktopOptions& options);

}  // namespace app
