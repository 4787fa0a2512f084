#pragma once

#include <functional>
#include <string>

namespace engine {
class World;
}

namespace app {

class FrameStats;

// Renders the world as it stands into a PNG of the world's screen size (or the given size) with
// no window; false, with an error line, when it can't.
bool RenderScreenshot(engine::World& world, const std::string& path, int width = 0, int height = 0,
                      FrameStats* stats = nullptr);

// `--screenshot FILE --frames N`: steps N frames at the world's fixed clock (beforeFrame, when
// given, runs before each: the input script or the autoplay bot), writes frame N to the PNG, then
// runs the quit path. Returns the exit code (1 when the image could not be made). `stats`, when
// given, times each frame's step and the one render.
int RunScreenshot(engine::World& world, const std::string& path, long frames,
                  const std::function<void()>& beforeFrame = {}, FrameStats* stats = nullptr);
// The same, with `start` building the world (or returning null, having said why) on a thread of
// its own that also plays the frames while this one opens a GL context for a `width` x `height`
// image (the world's screen size).
int RunScreenshot(const std::function<engine::World*()>& start, const std::string& path, long frames, int width,
                  int height, const std::function<void()>& beforeFrame = {}, FrameStats* stats = nullptr);

}  // namespace app
