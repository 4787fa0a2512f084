#pragma once

#include "app/common/Options.h"

namespace app {

// Runs monling-run with parsed options: sets up saved data and the scene, then runs a window, an
// offscreen screenshot or a headless run. Returns the process exit code.
int RunGame(const Options& options);

}  // namespace app
