#include "app/common/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace app {

namespace {

double MsSince(FrameStats::Clock::time_point t) {
    return std::chrono::duration<double, std::milli>(FrameStats::Clock::now() - t).count();
}

}  // namespace

FrameStats::FrameStats(Clock::time_point start) : _start(start) {
    // A long run grows these now and then; a frame never waits on more than one such copy.
    _simulation.reserve(1 << 14);
    _render.reserve(1 << 14);
}

void FrameStats::BeginFrame() {
    _frameStart = Clock::now();
    _frameRender = 0;
    _frameRendered = false;
    _inFrame = true;
}

void FrameStats::EndFrame() {
    if (!_inFrame) return;
    _inFrame = false;
    _simulation.push_back(std::max(0.0, MsSince(_frameStart) - _frameRender));
}

void FrameStats::AddRender(double ms) {
    // Should a frame present twice, both count as its one render.
    if (_inFrame && _frameRendered) _render.back() += ms;
    else _render.push_back(ms);
    if (_inFrame) {
        _frameRender += ms;
        _frameRendered = true;
    }
}

void FrameStats::MarkShown() {
    if (!_firstShownMs) _firstShownMs = MsSince(_start);
}

FrameStats::Summary FrameStats::Summarise(std::vector<double> ms) {
    Summary s;
    if (ms.empty()) return s;
    std::sort(ms.begin(), ms.end());
    s.mean = std::accumulate(ms.begin(), ms.end(), 0.0) / static_cast<double>(ms.size());
    // Nearest rank: the smallest value that 99% of the frames do not exceed.
    const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(ms.size())));
    s.p99 = ms[std::clamp<std::size_t>(rank, 1, ms.size()) - 1];
    s.median = ms[ms.size() / 2];
    s.max = ms.back();
    return s;
}

std::string FrameStats::Format() const {
    auto figures = [](const Summary& s) {
        return fmt::format("mean {:.2f} ms, median {:.2f} ms, p99 {:.2f} ms, max {:.2f} ms", s.mean, s.median, s.p99,
                           s.max);
    };
    std::string line = fmt::format("monling-run stats: {} frames; simulation per frame: {}", Frames(),
                                   figures(Summarise(_simulation)));
    if (!_render.empty())
        line += fmt::format("; render per frame ({} rendered): {}", RenderedFrames(), figures(Summarise(_render)));
    if (_firstShownMs) line += fmt::format("; first frame shown {:.0f} ms after start", *_firstShownMs);
    return line;
}

}  // namespace app
