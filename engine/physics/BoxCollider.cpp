/*
 * Turns the local centre and size into an oriented world box with non-negative scaled half sizes.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

CollisionShape BoxCollider::BuildShape(const WorldPose& pose) const {
    return CollisionShape::Box(pose.position + pose.rotation * (pose.scale * Center()), pose.rotation,
                               glm::abs(pose.scale * _size) * 0.5f);
}

}  // namespace engine
