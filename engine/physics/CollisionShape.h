#pragma once

#include "engine/core/Math.h"
#include "engine/physics/Bounds.h"

namespace engine {

enum class ShapeKind : int { Box = 0, Sphere, Capsule };

// A collider's volume in world space: an oriented box, a sphere, or a capsule (a segment swept by
// a radius). Built from the collider and its transform; the overlap and ray tests work on it.
struct CollisionShape {
    ShapeKind kind = ShapeKind::Sphere;
    Vec3 center{0};
    // Box: unit axes and half sizes along them.
    Vec3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    Vec3 halfExtents{0};
    bool axisAligned = true;
    // Sphere and capsule.
    float radius = 0;
    // Capsule: the ends of the inner segment.
    Vec3 segmentA{0};
    Vec3 segmentB{0};

    static CollisionShape Sphere(const Vec3& center, float radius);
    static CollisionShape Box(const Vec3& center, const Quat& rotation, const Vec3& halfExtents);
    static CollisionShape Capsule(const Vec3& a, const Vec3& b, float radius);

    Bounds WorldBounds() const;
    // The point of the volume nearest to p (p itself when inside).
    Vec3 ClosestPoint(const Vec3& p) const;
    bool Overlaps(const CollisionShape& other) const;
    // The first crossing of the surface by the ray origin + t * direction (direction of unit
    // length), 0 <= t <= maxDistance. A ray that starts inside the volume does not hit it.
    bool Raycast(const Vec3& origin, const Vec3& direction, float maxDistance, float& distance, Vec3& normal) const;
};

}  // namespace engine
