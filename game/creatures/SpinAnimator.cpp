/*
 * Records the world rotation at the first frame, runs an endless rotation tween while enabled, and
 * on disabling stops the tween before putting the recorded rotation back.
 */
#include "game/creatures/SpinAnimator.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

namespace Tavrin::Game::Scripts {

namespace {
// Wraps into one turn: -90 becomes 270.
float Positive360(float degrees) { return engine::math::Repeat(degrees, 360.0f); }
}  // namespace

void SpinAnimator::OnFirstFrame() {
    const engine::Vec3 e = GetTransform().EulerAngles();
    _initialRotation = {Positive360(e.x), Positive360(e.y), Positive360(e.z)};
    _hasInitialRotation = true;
}

void SpinAnimator::OnEnabled() {
    engine::Transform& t = GetTransform();
    // A full turn past the present angle, 30 to 390 for example, ends where it began, so
    // restarting the loop shows no jump.
    const engine::Vec3 end = t.LocalEulerAngles() + engine::Vec3(360, 0, 0);
    engine::Tweens::LocalRotateTo(t, end, kTurnSeconds, engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void SpinAnimator::OnDisabled() {
    engine::Transform& t = GetTransform();
    // Stopped first, or the tween could overwrite the restored rotation.
    engine::Tweens::Kill(t);
    if (_hasInitialRotation) t.SetEulerAngles(_initialRotation);
}

}  // namespace Tavrin::Game::Scripts
