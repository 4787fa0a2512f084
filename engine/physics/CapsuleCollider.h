#pragma once

#include "engine/physics/Collider.h"

namespace engine {

enum class CapsuleDirection : int { X = 0, Y = 1, Z = 2 };

// A capsule along one local axis: height is the full length, caps included.
class CapsuleCollider : public Collider {
public:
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
    CapsuleDirection Direction() const { return _direction; }
    void SetDirection(CapsuleDirection direction) {
        _direction = direction;
        Touch();
    }

    template <class Archive>
    void Fields(Archive& ar) {
        Collider::Fields(ar);
        ar.Field("radius", _radius);
        ar.Field("height", _height);
        ar.Field("direction", _direction);
    }

    // The world capsule of the given local settings; shared with the character mover.
    static CollisionShape MakeShape(const WorldPose& pose, const Vec3& center, float radius, float height, int axis);

protected:
    CollisionShape BuildShape(const WorldPose& pose) const override;

private:
    float _radius = 0.5f;
    float _height = 2.0f;
    CapsuleDirection _direction = CapsuleDirection::Y;
};

}  // namespace engine
