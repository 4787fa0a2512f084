#pragma once

#include "engine/physics/Collider.h"

namespace engine {

// A sphere; under non-uniform scale it takes the largest axis, as engines do.
class SphereCollider : public Collider {
public:
    float Radius() const { return _radius; }
    void SetRadius(float radius) {
        _radius = radius < 0 ? 0 : radius;
        Touch();
    }

    template <class Archive>
    void Fields(Archive& ar) {
        Collider::Fields(ar);
        ar.Field("radius", _radius);
    }

protected:
    CollisionShape BuildShape(const WorldPose& pose) const override;
    bool TurnsInPlace() const override { return true; }

private:
    float _radius = 0.5f;
};

}  // namespace engine
