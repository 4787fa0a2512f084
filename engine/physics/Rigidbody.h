#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Collider;
class Physics;

enum class ForceMode : int {
    Force = 0,       // mass-scaled, spread over the next fixed step
    Acceleration,    // like Force, ignoring mass
    Impulse,         // mass-scaled, at once
    VelocityChange,  // at once, ignoring mass
};

// A body moved by the physics step: gravity and forces change its velocity, the velocity moves its
// transform, in fixed sub-steps. Kinematic bodies are moved by their transform only and ignore
// forces. Bodies do not collide with each other; the optional ground plane stops them falling.
class Rigidbody : public Component {
public:
    bool IsKinematic() const { return _isKinematic; }
    void SetIsKinematic(bool kinematic) { _isKinematic = kinematic; }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }
    float Mass() const { return _mass; }
    void SetMass(float mass);
    float Drag() const { return _drag; }
    void SetDrag(float drag) { _drag = drag < 0 ? 0 : drag; }
    float AngularDrag() const { return _angularDrag; }
    void SetAngularDrag(float drag) { _angularDrag = drag < 0 ? 0 : drag; }

    Vec3 Velocity() const { return _velocity; }
    void SetVelocity(const Vec3& velocity) { _velocity = velocity; }
    // Degrees per second about each world axis.
    Vec3 AngularVelocity() const { return _angularVelocity; }
    void SetAngularVelocity(const Vec3& degreesPerSecond) { _angularVelocity = degreesPerSecond; }
    Vec3 WorldCenterOfMass() const;

    void AddForce(const Vec3& force, ForceMode mode = ForceMode::Force);
    // A force at a world point also turns the body about its centre of mass.
    void AddForceAtPosition(const Vec3& force, const Vec3& position, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vec3& torque, ForceMode mode = ForceMode::Force);
    // Pushes the body away from the centre with a force that falls linearly from the full amount
    // at the centre to nothing at the radius; nothing beyond it. The push is aimed from a point
    // upwardsModifier below the centre, which lifts the body.
    void AddExplosionForce(float force, const Vec3& center, float radius, float upwardsModifier = 0,
                           ForceMode mode = ForceMode::Force);

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("mass", _mass);
        ar.Field("drag", _drag);
        ar.Field("angularDrag", _angularDrag);
        ar.Field("useGravity", _useGravity);
        ar.Field("isKinematic", _isKinematic);
    }

private:
    friend class Physics;

    void Integrate(float dt, const Vec3& gravity, const float* groundHeight);
    float InverseInertia() const;
    float LowestPoint() const;

    float _mass = 1;
    float _drag = 0;
    float _angularDrag = 0.05f;
    bool _useGravity = true;
    bool _isKinematic = false;
    Vec3 _velocity{0};
    Vec3 _angularVelocity{0};
    // Force and Acceleration modes wait for the next fixed step.
    Vec3 _pendingAcceleration{0};
    Vec3 _pendingAngularAcceleration{0};

    Physics* _physics = nullptr;
    std::vector<Collider*> _colliders;  // attached colliders, kept by the physics system
};

}  // namespace engine
