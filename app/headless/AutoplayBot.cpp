#include "app/headless/AutoplayBot.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"

namespace app {

namespace {
constexpr long kFirstPressFrame = 45;      // after the first level's fade
constexpr double kSweepPeriodFrames = 120;  // two seconds left to right and back
constexpr int kPointer = 0;
}  // namespace

void AutoplayBot::Feed(engine::World& world) {
    auto& events = world.GetSystem<engine::EventSystem>();
    const long frame = static_cast<long>(world.GetTime().FrameCount()) + 1;  // the frame about to run
    if (frame < kFirstPressFrame) return;
    const float w = static_cast<float>(world.ScreenWidth());
    const float h = static_cast<float>(world.ScreenHeight());
    const double phase = 2.0 * 3.14159265358979 * static_cast<double>(frame - kFirstPressFrame) / kSweepPeriodFrames;
    const engine::Vec2 at(w * 0.5f + static_cast<float>(std::sin(phase)) * w * 0.3f, h * 0.3f);
    if (!_down) {
        events.PointerDown(kPointer, at);
        _down = true;
        ++_presses;
        return;
    }
    events.PointerMove(kPointer, at);
}

}  // namespace app
