/*
 * Turns forces, torques and explosions into velocity changes and moves the body's transform with
 * them one sub-step at a time. The Force and Acceleration modes gather in pending accelerations
 * that the next Integrate call spends and clears, while the other two modes change the velocities
 * at once. Attached colliders supply the bounds used for the turning inertia and for resting on
 * the ground plane. Enabling registers the body with the physics system; disabling or destroying
 * it unregisters it.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace engine {

namespace {
bool Finite(const Vec3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
}  // namespace

void Rigidbody::SetMass(float mass) {
    // Written as a negated test so that NaN is refused too; AddForce and InverseInertia divide by
    // the mass.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning(fmt::format("Mass {} of {} must be positive; kept {}", mass, ToString(), _mass));
        return;
    }
    _mass = mass;
}

Vec3 Rigidbody::WorldCenterOfMass() const { return GetTransform().Position(); }

void Rigidbody::AddForce(const Vec3& force, ForceMode mode) {
    if (_isKinematic) return;
    if (!Finite(force)) {
        Log::Warning(fmt::format("Ignored a non-finite force on {}", ToString()));
        return;
    }
    switch (mode) {
        case ForceMode::Force: _pendingAcceleration += force / _mass; break;
        case ForceMode::Acceleration: _pendingAcceleration += force; break;
        case ForceMode::Impulse: _velocity += force / _mass; break;
        case ForceMode::VelocityChange: _velocity += force; break;
    }
}

void Rigidbody::AddTorque(const Vec3& torque, ForceMode mode) {
    if (_isKinematic) return;
    if (!Finite(torque)) {
        Log::Warning(fmt::format("Ignored a non-finite torque on {}", ToString()));
        return;
    }
    // Angular velocity is kept in degrees per second.
    const bool massScaled = mode == ForceMode::Force || mode == ForceMode::Impulse;
    const Vec3 change = torque * (massScaled ? InverseInertia() : 1.0f) * math::Rad2Deg;
    if (mode == ForceMode::Force || mode == ForceMode::Acceleration) _pendingAngularAcceleration += change;
    else _angularVelocity += change;
}

void Rigidbody::AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode) {
    AddForce(force, mode);
    AddTorque(glm::cross(position - WorldCenterOfMass(), force), mode);
}

// Strength depends on the distance to the true centre, and only the aim uses the lowered origin.
// Force 100 with radius 10 at distance 4 pushes with 60.
void Rigidbody::AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier, ForceMode mode) {
    if (_isKinematic || !(radius > 0)) return;
    const Vec3 com = WorldCenterOfMass();
    const float distance = glm::length(com - center);
    if (!(distance <= radius)) return;
    const Vec3 origin = center - Vec3(0, upwardsModifier, 0);
    Vec3 direction = com - origin;
    const float len = glm::length(direction);
    // A body sitting on the origin has no direction to normalise, so it is pushed straight up.
    direction = len > 1e-6f ? direction / len : math::Up();
    AddForce(direction * (force * (1.0f - distance / radius)), mode);
}

float Rigidbody::InverseInertia() const {
    // The body as a solid cube spanning its colliders: the game only needs pieces to tumble.
    Vec3 extents(0.5f);
    bool any = false;
    Bounds all;
    for (Collider* c : _colliders) {
        const Bounds b = c->GetBounds();
        if (!any) all = b;
        else all.Encapsulate(b);
        any = true;
    }
    if (any) extents = all.extents;
    // For a cube of half-size e the dot product is 3e², so 2/9 of it gives the solid cube's
    // 2/3·m·e². Mass 1 with the default extents gives 0.75 · 2/9 = 1/6, hence an inverse of 6. The
    // floor keeps flat or empty bounds from dividing by zero.
    const float inertia = _mass * std::max(glm::dot(extents, extents), 1e-4f) * (2.0f / 9.0f);
    return 1.0f / inertia;
}

float Rigidbody::LowestPoint() const {
    if (_colliders.empty()) return GetTransform().Position().y;
    float lowest = std::numeric_limits<float>::infinity();
    for (Collider* c : _colliders) lowest = std::min(lowest, c->GetBounds().Min().y);
    return lowest;
}

void Rigidbody::Integrate(float dt, const Vec3& gravity, const float* groundHeight) {
    if (_isKinematic) {
        // Dropped, so forces gathered earlier do not fire when the body stops being kinematic.
        _pendingAcceleration = Vec3(0);
        _pendingAngularAcceleration = Vec3(0);
        return;
    }
    Transform& t = GetTransform();
    _velocity += ((_useGravity ? gravity : Vec3(0)) + _pendingAcceleration) * dt;
    _pendingAcceleration = Vec3(0);
    // Dividing by 1 + drag·dt keeps the factor between 0 and 1 however large the drag, so damping
    // never reverses the motion.
    if (_drag > 0) _velocity *= 1.0f / (1.0f + _drag * dt);
    _angularVelocity += _pendingAngularAcceleration * dt;
    _pendingAngularAcceleration = Vec3(0);
    if (_angularDrag > 0) _angularVelocity *= 1.0f / (1.0f + _angularDrag * dt);
    // Checked before the transform is touched, so a bad velocity never reaches the position or
    // rotation.
    if (!Finite(_velocity) || !Finite(_angularVelocity)) {
        Log::Warning(fmt::format("{} reached a non-finite velocity; stopped it", ToString()));
        _velocity = Vec3(0);
        _angularVelocity = Vec3(0);
        return;
    }

    const Vec3 position = t.Position() + _velocity * dt;
    t.SetPosition(position);
    const float speed = glm::length(_angularVelocity);
    if (speed > 0) t.SetRotation(math::AngleAxis(speed * dt, _angularVelocity / speed) * t.Rotation());

    if (groundHeight) {
        // Measured after the move and the turn, since turning can also push a corner below the
        // plane.
        const float lowest = LowestPoint();
        if (lowest < *groundHeight) {
            t.SetPosition(position + Vec3(0, *groundHeight - lowest, 0));
            if (_velocity.y < 0) _velocity.y = 0;
        }
    }
}

void Rigidbody::OnEnabled() { GetWorld().GetSystem<Physics>().Register(*this); }

void Rigidbody::OnDisabled() {
    if (_physics) _physics->Unregister(*this);
}

void Rigidbody::OnDestroyed() {
    if (_physics) _physics->Unregister(*this);
}

}  // namespace engine
