/*
 * Moves two trails through a few world steps, collects the world into a render list and compares
 * the colour at each trail's head. One trail has a material colour and the other does not, and
 * both share one gradient, so the difference comes from the material. The trails are told apart by
 * the side of x = 0 they stand on.
 */
#include <gtest/gtest.h>

#include "app/desktop/RenderList.h"
#include "app/desktop/SceneCollector.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"

namespace {

// A trail's material colour tints its gradient, the way the capture orbs' trails take their
// liquid's colour; a trail without a material shows its gradient as it is.
TEST(TrailTint, TheMaterialColourTintsTheGradient) {
    engine::World world;
    engine::Object* cam = world.CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->GetTransform().SetPosition({0, 0, -10});
    auto trailOf = [&](const char* name, float x) {
        engine::Object* o = world.CreateObject(name);
        o->GetTransform().SetPosition({x, 0, 0});
        auto* trail = o->AddComponent<engine::TrailRenderer>();
        // Start and end colours are equal, so the result does not depend on where along the trail
        // a point lies.
        trail->SetColors({1, 0.5f, 1, 1}, {1, 0.5f, 1, 1});
        // Well below the 0.5 moved per step, so the steps are long enough to add points.
        trail->SetMinVertexDistance(0.01f);
        return trail;
    };
    engine::TrailRenderer* tinted = trailOf("Tinted", -1);
    tinted->MaterialInstance().SetColor({0.2f, 0.8f, 0.5f, 0.5f});
    trailOf("Plain", 1);
    for (int i = 0; i < 5; ++i) {
        // The move comes before the step so that the trail sees a new position in it.
        for (engine::TrailRenderer* t : world.FindAll<engine::TrailRenderer>())
            t->GetTransform().SetPosition(t->GetTransform().Position() + engine::Vec3(0, 0, 0.5f));
        world.Step();
    }
    app::SceneCollector collector;
    app::RenderList list;
    collector.Collect(world, list);
    ASSERT_EQ(list.ribbons.size(), 2u);
    for (const auto& ribbon : list.ribbons) {
        ASSERT_GE(ribbon.count, 2u);
        // Ribbons share one point array, each owning count points from first on; the newest point
        // is the last.
        const auto& head = list.ribbonPoints[ribbon.first + ribbon.count - 1];
        if (head.position.x < 0) {
            EXPECT_NEAR(head.color.r, 0.2f, 1e-5f);
            // Channels are multiplied: gradient 0.5 times material 0.8 gives 0.4, and alpha 1
            // times 0.5 gives 0.5.
            EXPECT_NEAR(head.color.g, 0.4f, 1e-5f);
            EXPECT_NEAR(head.color.b, 0.5f, 1e-5f);
            EXPECT_NEAR(head.color.a, 0.5f, 1e-5f);
        } else {
            EXPECT_NEAR(head.color.g, 0.5f, 1e-5f);
            EXPECT_NEAR(head.color.a, 1.0f, 1e-5f);
        }
    }
}

}  // namespace
