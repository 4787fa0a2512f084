#pragma once

#include <cstdint>

#include "app/common/Options.h"

namespace app {

// Runs monling-run with parsed options: sets up saved data and the scene, then runs a window, an
// offscreen screenshot or a headless run. Returns the process exit code.
int RunGame(const Options& options);

// The random source's seed: --seed when given, else the fixed default for headless runs (so that
// they repeat) and a fresh one for each launch in the window.
std::uint32_t LaunchSeed(const Options& options, bool windowed);

}  // namespace app
