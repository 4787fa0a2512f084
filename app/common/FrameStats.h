#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace app {

// Times each frame's simulation and rendering for `--stats`: the render time is what the
// present took inside the frame's step, the simulation time the rest of the step.
class FrameStats {
public:
    using Clock = std::chrono::steady_clock;

    // `start` is when the program began, for the time to the first shown frame.
    explicit FrameStats(Clock::time_point start = Clock::now());

    void BeginFrame();
    void EndFrame();
    // Inside a frame: rendering took `ms`; outside one (a screenshot after the last frame) it
    // counts on its own.
    void AddRender(double ms);
    // The first frame reached the screen (or its image) now.
    void MarkShown();

    long Frames() const { return static_cast<long>(_simulation.size()); }
    long RenderedFrames() const { return static_cast<long>(_render.size()); }
    // One line: the frame count, then mean, median, 99th percentile and maximum of the simulation and
    // (where something rendered) the render time per frame, in milliseconds.
    std::string Format() const;

    struct Summary {
        double mean = 0, median = 0, p99 = 0, max = 0;
    };
    static Summary Summarise(std::vector<double> ms);

private:
    Clock::time_point _start;
    Clock::time_point _frameStart;
    bool _inFrame = false;
    bool _frameRendered = false;
    double _frameRender = 0;
    std::vector<double> _simulation;
    std::vector<double> _render;
    std::optional<double> _firstShownMs;
};

}  // namespace app
