#pragma once

#include <functional>

#include "engine/core/Transform.h"
#include "engine/tween/Easing.h"

namespace KestrumNavigation::Models {

// The scale-in and scale-out of popups and overlays, in one place. They run in real time, so a
// paused game (time scale 0) still animates its screens.
class ScreenAnimations {
public:
    static constexpr float kHiddenScale = 0.3f;
    static constexpr float kOpenSeconds = 0.3f;
    static constexpr float kCloseSeconds = 0.2f;

    // Stops every tween on the transform without completing it (no completion callback runs).
    static void Kill(engine::Transform& transform);
    // Tweens the local scale to `end` on every axis; `onComplete` runs when it finishes.
    static void ScaleTo(engine::Transform& transform, float end, float seconds, engine::Ease ease,
                        std::function<void()> onComplete);
};

}  // namespace KestrumNavigation::Models
