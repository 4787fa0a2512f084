/*
 * The centre offset is scaled, rotated, then moved; absolute scale keeps the radius from going
 * negative on mirrored objects.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

CollisionShape SphereCollider::BuildShape(const WorldPose& pose) const {
    const Vec3 s = glm::abs(pose.scale);
    return CollisionShape::Sphere(pose.position + pose.rotation * (pose.scale * Center()),
                                  std::max(0.0f, _radius) * std::max({s.x, s.y, s.z}));
}

}  // namespace engine
