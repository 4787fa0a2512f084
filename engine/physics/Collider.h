#pragma once

#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Physics;
class Rigidbody;

// An object's pose in world space as position, rotation and per-axis scale (the scale is lossy
// under rotated, non-uniformly scaled parents, as engines report it).
struct WorldPose {
    Vec3 position{0};
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};

    static WorldPose Of(const Transform& transform);
    bool operator==(const WorldPose&) const = default;
};

// Base of the volumes that take part in trigger events and raycasts. The volume follows the
// object's transform, scale and rotation included. A collider takes part while it is enabled and
// its object is active; its layer is the object's layer.
class Collider : public Component {
public:
    Vec3 Center() const { return _center; }
    void SetCenter(const Vec3& center) {
        _center = center;
        Touch();
    }
    bool IsTrigger() const { return _isTrigger; }
    void SetIsTrigger(bool trigger) {
        _isTrigger = trigger;
        Touch();
    }

    // World-space box around the volume, from the transform as it is now.
    Bounds GetBounds() const { return WorldShape().WorldBounds(); }
    CollisionShape WorldShape() const { return BuildShape(WorldPose::Of(GetTransform())); }
    Vec3 ClosestPoint(const Vec3& point) const { return WorldShape().ClosestPoint(point); }
    // The ray against this collider alone (layers aside); nothing when it is disabled or inactive.
    std::optional<RaycastHit> Raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const;
    // The enabled rigid body on this object or its nearest ancestor that carries one.
    Rigidbody* AttachedRigidbody() const { return _body; }

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("center", _center);
        ar.Field("isTrigger", _isTrigger);
    }
    // Stored fields were read in place: rebuild the world shape.
    void OnAfterLoad() { Touch(); }

protected:
    virtual CollisionShape BuildShape(const WorldPose& pose) const = 0;
    // Whether BuildShape reads the rotation only to turn the centre offset (a ball): then some
    // turns of the object cannot change the volume (see Physics::Refresh).
    virtual bool TurnsInPlace() const { return false; }
    // Settings changed: the physics system must rebuild the world shape.
    void Touch();

private:
    friend class Physics;
    friend class Rigidbody;

    Vec3 _center{0};
    bool _isTrigger = false;

    // Bookkeeping of the physics system: the world shape as of its last look at the transform.
    Physics* _physics = nullptr;
    Rigidbody* _body = nullptr;
    int _proxy = -1;
    CollisionShape _shape;
    WorldPose _pose;  // as of the last shape build
    // Pose clock at the last look at the whole pose, and which turns of the object's own
    // rotation leave the volume built from it as it is.
    std::uint64_t _placeLookedAt = 0;
    std::int8_t _turnsKeepingShape = -1;
};

}  // namespace engine
