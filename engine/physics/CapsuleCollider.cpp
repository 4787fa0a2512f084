/*
 * Builds a world capsule, as a core segment plus a radius, from settings given in local space.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

CollisionShape CapsuleCollider::MakeShape(const WorldPose& pose, const Vec3& center, float radius, float height, int axis) {
    if (axis < 0 || axis > 2) axis = 1;
    const Vec3 s = glm::abs(pose.scale);
    const float r = std::max(0.0f, radius) * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
    // Held at or above the radius: at unit scale, radius 0.5 and height 2 give half = 0.5 below,
    // while height 1 or less gives a ball.
    const float halfHeight = std::max(std::max(0.0f, height) * s[axis] * 0.5f, r);
    Vec3 local(0);
    local[axis] = 1;
    const Vec3 dir = pose.rotation * local;
    const Vec3 c = pose.position + pose.rotation * (pose.scale * center);
    const float half = halfHeight - r;
    return CollisionShape::Capsule(c - dir * half, c + dir * half, r);
}

CollisionShape CapsuleCollider::BuildShape(const WorldPose& pose) const {
    return MakeShape(pose, Center(), _radius, _height, static_cast<int>(_direction));
}

}  // namespace engine
