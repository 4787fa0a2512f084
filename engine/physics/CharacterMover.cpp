/*
 * Moves an upright capsule by shifting its transform by the motion plus the accumulated fall, then
 * lifts it back if it sank below the ground plane. The fall speed carries over between calls until
 * a landing clears it, and each call adds a frame's worth of gravity, so two calls in one frame
 * fall faster.
 */
#include "engine/physics/CharacterMover.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"

namespace engine {

CollisionShape CharacterMover::BuildShape(const WorldPose& pose) const {
    return CapsuleCollider::MakeShape(pose, Center(), _radius, _height, 1);
}

void CharacterMover::Move(const Vec3& motion) {
    if (!std::isfinite(motion.x + motion.y + motion.z)) {
        Log::Warning("CharacterMover.Move ignored a non-finite motion on " + ToString());
        return;
    }
    Physics& physics = GetWorld().GetSystem<Physics>();
    const float dt = GetWorld().GetTime().DeltaTime();
    Vec3 step = motion;
    if (_useGravity && dt > 0) {
        _fallSpeed += physics.Gravity().y * dt;
        step.y += _fallSpeed * dt;
    }
    Transform& t = GetTransform();
    const Vec3 start = t.Position();
    t.SetPosition(start + step);
    _grounded = false;
    if (const auto ground = physics.GroundPlane()) {
        // Read after the transform has moved, so this is the capsule's new lowest point.
        const float lowest = WorldShape().WorldBounds().Min().y;
        if (lowest <= *ground + kSkin) {
            if (lowest < *ground) t.SetPosition(t.Position() + Vec3(0, *ground - lowest, 0));
            // Upward motion within the skin is not a landing, which lets a jump get away from the
            // ground.
            if (step.y <= 0) {
                _grounded = true;
                _fallSpeed = 0;
            }
        }
    }
    _velocity = dt > 0 ? (t.Position() - start) / dt : Vec3(0);
}

bool CharacterMover::SimpleMove(const Vec3& speed) {
    const float dt = GetWorld().GetTime().DeltaTime();
    Move(Vec3(speed.x, 0, speed.z) * dt);
    return _grounded;
}

}  // namespace engine
