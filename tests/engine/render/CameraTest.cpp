/*
 * Checks the camera's mapping between world points and screen pixels, and which camera counts as
 * the main one. The projection tests place a camera in a new World, then compare
 * WorldToScreenPoint, ScreenPointToRay and ScreenToWorldPoint with each other or with known
 * pixels. Main selection is followed through disabling, deactivating, destroying and retagging in
 * one World, so the checks there depend on the steps before them.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderRegistry.h"

namespace {

using engine::Vec3;

void ExpectNear(const Vec3& a, const Vec3& b, float eps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

TEST(Camera, ProjectsIntoBottomLeftPixelSpaceLookingAlongZ) {
    engine::World world;  // 1080 x 1920
    auto* cam = world.CreateObject("Cam")->AddComponent<engine::Camera>();
    // tan(90 / 2) is 1, so at depth 10 the visible half height is 10 units, shown on 960 pixels.
    cam->SetFieldOfView(90);  // half height at distance d is d
    // Straight ahead lands in the middle, at 1080 / 2 and 1920 / 2; z carries the depth, not a
    // pixel.
    ExpectNear(cam->WorldToScreenPoint({0, 0, 10}), {540, 960, 10}, 1e-3f);
    // Up is up the screen, right is right, and the top edge is one distance above at 90 degrees.
    ExpectNear(cam->WorldToScreenPoint({0, 10, 10}), {540, 1920, 10}, 1e-2f);
    const Vec3 right = cam->WorldToScreenPoint({1, 0, 10});
    EXPECT_GT(right.x, 540);
    EXPECT_LT(cam->WorldToScreenPoint({0, 0, -10}).z, 0);  // behind
}

TEST(Camera, ScreenToRayAndWorldToScreenAreInverse) {
    struct Case {
        bool orthographic;
        Vec3 position;
        Vec3 euler;
    };
    const Case cases[] = {
        {false, {0, 0, 0}, {0, 0, 0}},
        {false, {3, 8, -12}, {25, -30, 0}},
        {false, {-1, 2, 5}, {10, 170, 5}},
        {true, {2, 5, -3}, {30, 45, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ortho " << c.orthographic << " euler " << c.euler.x << "," << c.euler.y);
        engine::World world;
        auto* o = world.CreateObject("Cam");
        o->GetTransform().SetPosition(c.position);
        o->GetTransform().SetEulerAngles(c.euler);
        auto* cam = o->AddComponent<engine::Camera>();
        cam->SetOrthographic(c.orthographic);
        for (const Vec3 screen : {Vec3(540, 960, 0), Vec3(10, 1900, 0), Vec3(1000, 100, 0)}) {
            const engine::Ray ray = cam->ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // A point 20 units along the ray has to project back to the starting pixel; back.z
            // then holds the depth that ScreenToWorldPoint needs to recover the same point.
            const Vec3 world20 = ray.GetPoint(20);
            const Vec3 back = cam->WorldToScreenPoint(world20);
            EXPECT_NEAR(back.x, screen.x, 0.05f);
            EXPECT_NEAR(back.y, screen.y, 0.05f);
            ExpectNear(cam->ScreenToWorldPoint(back), world20, 1e-3f);
        }
    }
}

TEST(Camera, MainIsTheFirstEnabledTaggedCameraInCreationOrder) {
    engine::World world;
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
    auto make = [&](const char* name, const char* tag) {
        auto* o = world.CreateObject(name);
        o->SetTag(tag);
        return o->AddComponent<engine::Camera>();
    };
    auto* untagged = make("Ui", "Untagged");
    auto* menu = make("Menu", "MainCamera");
    auto* running = make("Running", "MainCamera");
    EXPECT_EQ(engine::Camera::Main(world), menu);
    menu->SetEnabled(false);
    EXPECT_EQ(engine::Camera::Main(world), running);
    // Re-enabled later, it keeps its place in creation order.
    menu->SetEnabled(true);
    EXPECT_EQ(engine::Camera::Main(world), menu);
    menu->GetObject().SetActive(false);
    running->GetObject().Destroy();
    world.Step();
    // The menu camera is inactive, the running one destroyed, and the remaining one lacks the tag,
    // so nothing qualifies.
    EXPECT_EQ(engine::Camera::Main(world), nullptr);
    untagged->GetObject().SetTag("MainCamera");
    EXPECT_EQ(engine::Camera::Main(world), untagged);
    // The inactive and the destroyed camera have left the registry, which leaves the one just
    // retagged.
    EXPECT_EQ(world.GetSystem<engine::RenderRegistry>().Cameras().size(), 1u);
}

}  // namespace
