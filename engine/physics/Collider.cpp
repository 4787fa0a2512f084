/*
 * Ties a collider to the physics system while it is enabled, composes world poses and answers rays
 * against a single collider.
 */
#include "engine/physics/Collider.h"

#include "engine/core/World.h"
#include "engine/physics/Physics.h"

namespace engine {

WorldPose WorldPose::Of(const Transform& transform) {
    WorldPose pose{transform.LocalPosition(), transform.LocalRotation(), transform.LocalScale()};
    // Walks up to the root, applying each ancestor's scale, then rotation, then position: a child
    // at (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 ends at (12, 0, 0).
    for (const Object* p = transform.ParentObject(); p; p = p->GetTransform().ParentObject()) {
        const Transform& t = p->GetTransform();
        const Quat r = t.LocalRotation();
        const Vec3 s = t.LocalScale();
        pose.position = t.LocalPosition() + r * (s * pose.position);
        pose.rotation = r * pose.rotation;
        pose.scale = s * pose.scale;
    }
    return pose;
}

void Collider::Touch() {
    // Without a proxy there is nothing to mark, so setters may run before registration.
    if (_physics && _proxy >= 0) _physics->MarkChanged(_proxy);
}

std::optional<RaycastHit> Collider::Raycast(const Vec3& origin, const Vec3& direction, float maxDistance) const {
    if (!IsActiveAndEnabled()) return std::nullopt;
    const float len = glm::length(direction);
    // Negated so that a NaN length is rejected along with zero.
    if (!(len > 0)) return std::nullopt;
    const Vec3 dir = direction / len;
    float distance = 0;
    Vec3 normal(0);
    if (!WorldShape().Raycast(origin, dir, maxDistance, distance, normal)) return std::nullopt;
    RaycastHit hit;
    hit.collider = Ref<Collider>(const_cast<Collider*>(this));
    hit.object = Ref<Object>(&GetObject());
    hit.point = origin + dir * distance;
    hit.normal = normal;
    hit.distance = distance;
    return hit;
}

void Collider::OnEnabled() { GetWorld().GetSystem<Physics>().Register(*this); }

void Collider::OnDisabled() {
    if (_physics) _physics->Unregister(*this);
}

void Collider::OnDestroyed() {
    if (_physics) _physics->Unregister(*this);
}

}  // namespace engine
