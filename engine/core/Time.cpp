/*
 * Measures real frame deltas on the steady clock and advances both game clocks by them, with only
 * game time clamped and scaled.
 */
#include "engine/core/Time.h"

#include <algorithm>
#include <chrono>

namespace engine {

namespace {
std::int64_t NowNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
}  // namespace

WallClock::WallClock() : _last(NowNs()) {}

double WallClock::NextDelta() {
    const std::int64_t now = NowNs();
    const double d = static_cast<double>(now - _last) * 1e-9;
    _last = now;
    return d;
}

void Time::Advance(double realDelta) {
    if (realDelta < 0) realDelta = 0;
    ++_frame;
    _realDelta = static_cast<float>(realDelta);
    _realTime += realDelta;
    // At scale 0.5 and a maximum of 1/3 s, a 0.5 s frame adds 0.5 to real time but about 0.167 to
    // game time.
    const double clamped = std::min(realDelta, static_cast<double>(_maxDelta));
    const double scaled = clamped * static_cast<double>(_timeScale);
    _delta = static_cast<float>(scaled);
    _gameTime += scaled;
}

}  // namespace engine
