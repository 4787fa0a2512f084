#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A character moved by explicit calls rather than by forces: an upright capsule that falls
// under gravity and stands on the ground plane. It is a collider, so it meets trigger volumes.
class CharacterMover : public Collider {
public:
    static constexpr float kSkin = 0.01f;  // how near the ground still counts as standing on it

    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius < 0 ? 0 : radius;
        Touch();
    }
    float Height() const { return _height; }
    void SetHeight(float height) {
        _height = height < 0 ? 0 : height;
        Touch();
    }
    bool UseGravity() const { return _useGravity; }
    void SetUseGravity(bool use) { _useGravity = use; }

    bool IsGrounded() const { return _grounded; }
    // Velocity of the last move, in units per second of game time.
    Vec3 Velocity() const { return _velocity; }

    // Moves by the motion this frame, plus the fall that gravity adds while off the ground;
    // stops on the ground plane.
    void Move(const Vec3& motion);
    // Moves along the ground at the speed in units per second (its y is ignored), with gravity.
    // Returns whether the character stands on the ground afterwards.
    bool SimpleMove(const Vec3& speed);

    template <class Archive>
    void Fields(Archive& ar) {
        Collider::Fields(ar);
        ar.Field("radius", _radius);
        ar.Field("height", _height);
        ar.Field("useGravity", _useGravity);
    }

protected:
    CollisionShape BuildShape(const WorldPose& pose) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    bool _useGravity = true;
    bool _grounded = false;
    float _fallSpeed = 0;
    Vec3 _velocity{0};
};

}  // namespace engine
