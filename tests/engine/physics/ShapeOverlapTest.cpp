/*
 * Checks the exact overlap test between boxes, spheres and capsules, then the world shapes that
 * colliders derive from their transforms. The pair table places most shapes slightly inside or
 * slightly beyond the distance at which they touch, so a wrong axis or a wrong nearest point
 * changes the answer. The second test works through a scaled and turned parent, whose effect has
 * to reach the size, centre and direction of a child's colliders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/SphereCollider.h"

namespace {

using engine::CollisionShape;
using engine::Quat;
using engine::Vec3;
namespace math = engine::math;

// The extents are half sizes, so the box has edges of length 1.
CollisionShape UnitBox(const Vec3& at = Vec3(0), const Quat& rot = math::Identity()) {
    return CollisionShape::Box(at, rot, Vec3(0.5f));
}

struct OverlapCase {
    std::string name;
    CollisionShape a;
    CollisionShape b;
    bool overlaps;
};

TEST(ShapeOverlap, TableOfShapePairs) {
    // Seen along z, a box turned this way is a diamond reaching 0.707 from its centre. At an
    // offset of (0.8, 0.8) the centres are 1.13 apart along the face normal, more than one edge
    // length; at (0.65, 0.65) they are 0.92 apart and the boxes meet.
    const Quat z45 = math::Euler(0, 0, 45);
    // Turned about x instead, the box has its lowest edge along x, crossing the other box's top
    // edge along z. Each edge lies 0.707 from its centre, so the boxes part at a height of 1.414:
    // 1.6 is clear and 1.3 is not.
    const Quat x45 = math::Euler(45, 0, 0);
    // More limits: a box turned about y reaches 0.5 + 0.707 = 1.207, between 1.15 and 1.25. A
    // sphere at (0.8, 0.8) is 0.42 from the box corner, at (0.9, 0.9) 0.57, against a radius of
    // 0.5. The capsule above the diamond has a gap of 1 - 0.707 = 0.293, between 0.28 and 0.3. The
    // slanted segment is nearest at its midpoint (1.5, 1.5), 1.414 from the corner; its ends are
    // 1.58 away, so testing the ends alone would miss the hit at 1.45.
    const std::vector<OverlapCase> cases = {
        {"box face to face, touching", UnitBox(), UnitBox({1, 0, 0}), true},
        {"box apart", UnitBox(), UnitBox({1.01f, 0, 0}), false},
        {"rotated box corner reaches in", UnitBox(), UnitBox({1.15f, 0, 0}, math::Euler(0, 45, 0)), true},
        {"rotated box corner short", UnitBox(), UnitBox({1.25f, 0, 0}, math::Euler(0, 45, 0)), false},
        // Two diamonds side by side along their shared diagonal: their world boxes overlap, the
        // boxes themselves only when closer than one face apart.
        {"diamonds face axis separates", UnitBox({0, 0, 0}, z45), UnitBox({0.8f, 0.8f, 0}, z45), false},
        {"diamonds face axis meets", UnitBox({0, 0, 0}, z45), UnitBox({0.65f, 0.65f, 0}, z45), true},
        // Crossed edges: only an edge-by-edge axis tells these apart.
        {"crossed edges apart", UnitBox({0, 0, 0}, z45), UnitBox({0, 1.6f, 0}, x45), false},
        {"crossed edges meet", UnitBox({0, 0, 0}, z45), UnitBox({0, 1.3f, 0}, x45), true},
        {"sphere near box corner", UnitBox(), CollisionShape::Sphere({0.8f, 0.8f, 0}, 0.5f), true},
        {"sphere off box corner", UnitBox(), CollisionShape::Sphere({0.9f, 0.9f, 0}, 0.5f), false},
        {"sphere inside box", CollisionShape::Box(Vec3(0), math::Identity(), Vec3(5)), CollisionShape::Sphere({1, 1, 1}, 0.1f), true},
        {"spheres close", CollisionShape::Sphere({0, 0, 0}, 0.5f), CollisionShape::Sphere({0.99f, 0, 0}, 0.5f), true},
        {"spheres apart", CollisionShape::Sphere({0, 0, 0}, 0.5f), CollisionShape::Sphere({1.01f, 0, 0}, 0.5f), false},
        {"parallel capsules close", CollisionShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), CollisionShape::Capsule({0.99f, -1, 0}, {0.99f, 1, 0}, 0.5f), true},
        {"parallel capsules apart", CollisionShape::Capsule({0, -1, 0}, {0, 1, 0}, 0.5f), CollisionShape::Capsule({1.01f, -1, 0}, {1.01f, 1, 0}, 0.5f), false},
        {"crossed capsules close", CollisionShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), CollisionShape::Capsule({0, 0.9f, -2}, {0, 0.9f, 2}, 0.5f), true},
        {"crossed capsules apart", CollisionShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.5f), CollisionShape::Capsule({0, 1.1f, -2}, {0, 1.1f, 2}, 0.5f), false},
        {"sphere at capsule cap", CollisionShape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f), CollisionShape::Sphere({0, 1.4f, 0}, 0.5f), true},
        {"sphere past capsule cap", CollisionShape::Capsule({0, -0.5f, 0}, {0, 0.5f, 0}, 0.5f), CollisionShape::Sphere({0, 1.6f, 0}, 0.5f), false},
        {"capsule over box", UnitBox(), CollisionShape::Capsule({-3, 1, 0}, {3, 1, 0}, 0.6f), true},
        {"capsule above box", UnitBox(), CollisionShape::Capsule({-3, 1, 0}, {3, 1, 0}, 0.4f), false},
        {"capsule over rotated box corner", UnitBox({0, 0, 0}, z45), CollisionShape::Capsule({-3, 1, 0}, {3, 1, 0}, 0.3f), true},
        {"capsule above rotated box corner", UnitBox({0, 0, 0}, z45), CollisionShape::Capsule({-3, 1, 0}, {3, 1, 0}, 0.28f), false},
        // Nearest approach in the middle of the segment, to the box's corner.
        {"slanted capsule reaches corner", UnitBox(), CollisionShape::Capsule({1, 2, 0}, {2, 1, 0}, 1.45f), true},
        {"slanted capsule short of corner", UnitBox(), CollisionShape::Capsule({1, 2, 0}, {2, 1, 0}, 1.38f), false},
        {"capsule through box", UnitBox(), CollisionShape::Capsule({0, 0, -3}, {0, 0, 3}, 0.01f), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.Overlaps(c.b), c.overlaps) << c.name;
        // The table gives each mixed pair in one order only, so the swapped call covers the other.
        EXPECT_EQ(c.b.Overlaps(c.a), c.overlaps) << c.name << " (swapped)";
        // Bounds must never rule out a real overlap. The reverse isn't required: the separated
        // diamonds have bounds that intersect.
        if (c.overlaps) {
            EXPECT_TRUE(c.a.WorldBounds().Intersects(c.b.WorldBounds())) << c.name << " bounds";
        }
    }
}

TEST(ShapeOverlap, CollidersFollowParentScaleAndRotation) {
    engine::World world;
    engine::Object* parent = world.CreateObject("Parent");
    parent->GetTransform().SetPosition({10, 0, 0});
    parent->GetTransform().SetLocalScale({2, 2, 2});
    parent->GetTransform().SetLocalRotation(math::Euler(0, 90, 0));
    engine::Object* child = world.CreateObject("Child", parent);
    child->GetTransform().SetLocalPosition({0, 0, 1});
    auto* box = child->AddComponent<engine::BoxCollider>();
    box->SetSize({1, 2, 4});
    box->SetCenter({0, 0.5f, 0});

    // Local z (length 4, scaled 8) turns to world x; the child sits 2 along it.
    const engine::Bounds b = box->GetBounds();
    EXPECT_TRUE(math::NearlyEqual(b.center, Vec3(12, 1, 0))) << b.center.x << " " << b.center.y << " " << b.center.z;
    EXPECT_TRUE(math::NearlyEqual(b.extents, Vec3(4, 2, 1)));

    auto* sphere = child->AddComponent<engine::SphereCollider>();
    // With the parent's 2 the world scale is (2, 6, 2). A sphere can't be stretched, so it takes
    // the 6: 0.5 * 6 = 3.
    child->GetTransform().SetLocalScale({1, 3, 1});
    EXPECT_NEAR(sphere->WorldShape().radius, 0.5f * 6, 1e-5f);  // largest axis of the world scale

    auto* capsule = child->AddComponent<engine::CapsuleCollider>();
    capsule->SetDirection(engine::CapsuleDirection::Z);
    // Back to a plain world scale of 2 before the capsule is measured.
    child->GetTransform().SetLocalScale({1, 1, 1});
    // Height 2 along local z (world x after the parent's turn), scaled 2: ends 2 - 1 apart from the centre.
    const CollisionShape s = capsule->WorldShape();
    EXPECT_NEAR(s.radius, 1.0f, 1e-5f);
    // The half height 2 less the radius 1 leaves each segment end 1 from the centre, so the ends
    // are 2 apart. The absolute value makes their order irrelevant.
    EXPECT_NEAR(std::abs(s.segmentB.x - s.segmentA.x), 2.0f, 1e-4f);
    EXPECT_NEAR(s.segmentA.y, 0.0f, 1e-5f);
}

}  // namespace
