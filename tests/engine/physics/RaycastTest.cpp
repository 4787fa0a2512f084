/*
 * Casts rays through a small fixed scene and checks which collider is hit, at what distance, with
 * what normal and point. The fixture rebuilds the scene for each test, so one test can disable or
 * destroy colliders without touching the others. A table covers single nearest hits with masks and
 * trigger filtering; the other tests cover sorted lists of hits, rays against one collider, hits
 * kept after their object is gone, and a turned box.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/SphereCollider.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace {

using engine::Vec3;
namespace math = engine::math;

// Holds a world with three colliders in a row along z and a capsule off to the side on x, each on
// its own layer so that a mask can pick out one.
class Raycasts : public ::testing::Test {
protected:
    void SetUp() override {
        // Along +z from the origin: a trigger sphere (layer 1) at 5, a solid box (layer 0) at 10,
        // a long box turned on its side (layer 2) at 20.
        engine::Object* s = world.CreateObject("Sphere");
        s->SetLayer(1);
        s->GetTransform().SetPosition({0, 0, 5});
        s->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        engine::Object* b = world.CreateObject("Box");
        b->GetTransform().SetPosition({0, 0, 10});
        b->AddComponent<engine::BoxCollider>();
        engine::Object* l = world.CreateObject("Long");
        l->SetLayer(2);
        l->GetTransform().SetPosition({0, 0, 20});
        // The quarter turn about x lays the 6 long y axis along z, so the box reaches from z = 17
        // to z = 23.
        l->GetTransform().SetLocalRotation(math::Euler(90, 0, 0));
        l->AddComponent<engine::BoxCollider>()->SetSize({1, 6, 1});
        engine::Object* c = world.CreateObject("Capsule");
        c->SetLayer(3);
        // Away from the z axis, so the rays along the row miss it.
        c->GetTransform().SetPosition({10, 0, 0});
        c->AddComponent<engine::CapsuleCollider>();
    }

    engine::Physics& physics() { return world.GetSystem<engine::Physics>(); }
    engine::World world;
};

TEST_F(Raycasts, NearestHitByMaskAndTriggers) {
    struct Case {
        std::string name;
        Vec3 origin, direction;
        float maxDistance;
        // One bit per layer: 1 << 2 admits layer 2 alone, -1 sets every bit and 0 admits nothing.
        int mask;
        bool triggers;
        std::string hit;  // empty: no hit
        // Measured in world units, not in multiples of the direction: the case with direction (0,
        // 0, 2) still expects 17.
        float distance;
        Vec3 normal;
    };
    const float inf = engine::Physics::kInfinity;
    // The distances follow from the surfaces. The sphere at 5 with radius 0.5 starts at 4.5, so a
    // limit of 4 falls short. From inside the sphere, at z = 5, the box face at 9.5 is 4.5 away.
    // Backwards from 10, the sphere's far side at 5.5 is also 4.5 away. The capsule has radius 0.5
    // and its top at y = 1, so a ray from y = 10 travels 9, and one at x = 10.6 passes 0.1 beside
    // it.
    const std::vector<Case> cases = {
        {"trigger first", {0, 0, 0}, {0, 0, 1}, inf, -1, true, "Sphere", 4.5f, {0, 0, -1}},
        {"triggers skipped", {0, 0, 0}, {0, 0, 1}, inf, -1, false, "Box", 9.5f, {0, 0, -1}},
        {"layer 2 only, turned box is 6 deep", {0, 0, 0}, {0, 0, 2}, inf, 1 << 2, true, "Long", 17.0f, {0, 0, -1}},
        {"too short", {0, 0, 0}, {0, 0, 1}, 4.0f, -1, true, "", 0, {}},
        {"empty mask", {0, 0, 0}, {0, 0, 1}, inf, 0, true, "", 0, {}},
        {"from inside the sphere it is skipped", {0, 0, 5}, {0, 0, 1}, inf, -1, true, "Box", 4.5f, {0, 0, -1}},
        {"backwards", {0, 0, 10}, {0, 0, -1}, inf, 1 << 1, true, "Sphere", 4.5f, {0, 0, 1}},
        {"capsule side", {0, 0, 0}, {1, 0, 0}, inf, 1 << 3, true, "Capsule", 9.5f, {-1, 0, 0}},
        {"capsule cap from above", {10, 10, 0}, {0, -1, 0}, inf, -1, true, "Capsule", 9.0f, {0, 1, 0}},
        {"capsule missed", {10.6f, 10, 0}, {0, -1, 0}, inf, -1, true, "", 0, {}},
        {"zero direction", {0, 0, 0}, {0, 0, 0}, inf, -1, true, "", 0, {}},
    };
    for (const Case& c : cases) {
        const auto hit = physics().Raycast(c.origin, c.direction, c.maxDistance, c.mask, c.triggers);
        ASSERT_EQ(hit.has_value(), !c.hit.empty()) << c.name;
        // For an expected miss, the distance and normal in the table are only fillers.
        if (!hit) continue;
        EXPECT_EQ(hit->object->Name(), c.hit) << c.name;
        EXPECT_EQ(&hit->collider->GetObject(), hit->object.Get()) << c.name;
        EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
        EXPECT_TRUE(math::NearlyEqual(hit->normal, c.normal)) << c.name;
        // The direction is normalized first, since the distance counts unit lengths: (0, 0, 2)
        // becomes (0, 0, 1) and the point lies at z = 17.
        EXPECT_TRUE(math::NearlyEqual(hit->point, c.origin + math::SafeNormalize(c.direction) * c.distance)) << c.name;
    }
}

TEST_F(Raycasts, AllHitsNearestFirstAndOneCollider) {
    std::vector<engine::RaycastHit> hits;
    // The ray starts at z = -1, outside the sphere, and the returned count has to agree with the
    // size of the filled list.
    EXPECT_EQ(physics().RaycastAll({0, 0, -1}, {0, 0, 1}, hits), 3);
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_EQ(hits[0].object->Name(), "Sphere");
    EXPECT_EQ(hits[1].object->Name(), "Box");
    EXPECT_EQ(hits[2].object->Name(), "Long");

    // One collider alone ignores the rest, but not its own state.
    auto* box = world.Find("Box")->GetComponent<engine::BoxCollider>();
    const auto hit = box->Raycast({0, 0, 0}, {0, 0, 1}, 100);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-5f);
    // The face is 9.5 away, so a limit of 9 ends before it.
    EXPECT_FALSE(box->Raycast({0, 0, 0}, {0, 0, 1}, 9));
    box->SetEnabled(false);
    EXPECT_FALSE(box->Raycast({0, 0, 0}, {0, 0, 1}, 100));
    // Layer 0 holds just this box, so with it disabled the world query finds nothing either.
    EXPECT_FALSE(physics().Raycast({0, 0, 0}, {0, 0, 1}, 100, 1 << 0));

    // A kept hit goes null with its object.
    const auto sphereHit = physics().Raycast({0, 0, 0}, {0, 0, 1});
    ASSERT_TRUE(sphereHit);
    world.Find("Sphere")->Destroy();
    world.Step();
    EXPECT_FALSE(sphereHit->collider);
    EXPECT_FALSE(sphereHit->object);
    // From z = -1 a length of 8 ends at z = 7: the sphere was the only thing within reach, and it
    // is gone.
    EXPECT_FALSE(physics().RaycastAll({0, 0, -1}, {0, 0, 1}, hits, 8.0f));
}

TEST_F(Raycasts, RotatedBoxNormal) {
    engine::Object* o = world.CreateObject("Turned");
    o->GetTransform().SetPosition({0, 50, 0});
    o->GetTransform().SetLocalRotation(math::Euler(0, 0, 45));
    o->AddComponent<engine::BoxCollider>();
    // Straight down onto the diamond's top corner region, just right of it: the upper-right face.
    const auto hit = physics().Raycast({0.1f, 60, 0}, {0, -1, 0});
    ASSERT_TRUE(hit);
    // The half diagonal is sqrt(0.5), about 0.707, which puts the top corner at y = 50.707. The
    // face drops one unit per unit of x, so at x = 0.1 the surface is at 50.607 and the ray from
    // 60 travels about 9.393.
    EXPECT_NEAR(hit->distance, 10 - (std::sqrt(0.5f) - 0.1f), 1e-4f);
    EXPECT_TRUE(math::NearlyEqual(hit->normal, math::SafeNormalize(Vec3(1, 1, 0))));
}

}  // namespace
