/*
 * Thin wrappers over the engine's tweens. ScaleTo does not call Kill itself, so a caller replacing
 * a running tween has to call Kill first.
 */
#include "game/navigation/ScreenAnimations.h"

#include "engine/tween/Tweens.h"

namespace KestrumNavigation::Models {

void ScreenAnimations::Kill(engine::Transform& transform) { engine::Tweens::Kill(transform, false); }

void ScreenAnimations::ScaleTo(engine::Transform& transform, float end, float seconds, engine::Ease ease,
                               std::function<void()> onComplete) {
    engine::Tweens::ScaleTo(transform, end, seconds).SetEase(ease).SetRealTime(true).OnComplete(std::move(onComplete));
}

}  // namespace KestrumNavigation::Models
