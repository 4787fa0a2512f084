#include "game/runner/pickups/CollectableAnimator.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/core/World.h"

void CollectableAnimator::OnFrame() {
    if (!isAnimated) return;
    const float dt = GetWorld().GetTime().DeltaTime();
    if (isRotating) Spin(dt);
    if (isFloating) Bob(dt);
    if (isScaling) Pulse(dt);
}

void CollectableAnimator::Spin(float dt) {
    // Transform::Rotate in its own space, with the turn of a repeated step kept.
    engine::Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() * _spinTurn.Of(rotationAngle * rotationSpeed * dt));
}

void CollectableAnimator::Bob(float dt) {
    // The step is per frame, but a leg is timed in game time: with the clock stopped the object
    // would drift without ever turning back.
    if (dt <= 0) return;
    floatTimer += dt;
    GetTransform().Translate(engine::Vec3(0, 0, floatSpeed), engine::Space::Self);
    if (floatTimer >= floatRate) {
        goingUp = !goingUp;
        floatTimer = 0;
        floatSpeed = -floatSpeed;
    }
}

void CollectableAnimator::Pulse(float dt) {
    scaleTimer += dt;
    const engine::Vec3 target = scalingUp ? endScale : startScale;
    const float t = std::clamp(scaleSpeed * dt, 0.0f, 1.0f);
    engine::Transform& transform = GetTransform();
    const engine::Vec3 scale = transform.LocalScale();
    transform.SetLocalScale(scale + (target - scale) * t);
    if (scaleTimer >= scaleRate) {
        scaleTimer = 0;
        scalingUp = !scalingUp;
    }
}
