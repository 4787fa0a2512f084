#pragma once

namespace app {

// SIGINT, SIGTERM and SIGHUP ask the game to quit: the handler only sets a flag, which every frame
// loop reads, so the quit runs the normal path (quit hooks, the last save and its commit) in the
// window, headless and on the way to a screenshot alike.
class QuitSignals {
public:
    static void Install();
    static bool Received();
    static void Reset();
};

}  // namespace app
