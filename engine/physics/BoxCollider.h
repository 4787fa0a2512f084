/*
 * Holds the local size of a box volume; the setter makes it non-negative and calls Touch so that
 * the world shape gets rebuilt.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    Vec3 Size() const { return _size; }
    void SetSize(const Vec3& size) {
        _size = glm::abs(size);
        Touch();
    }

    template <class Archive>
    void Fields(Archive& ar) {
        Collider::Fields(ar);
        ar.Field("size", _size);
    }

protected:
    CollisionShape BuildShape(const WorldPose& pose) const override;

private:
    Vec3 _size{1};
};

}  // namespace engine
