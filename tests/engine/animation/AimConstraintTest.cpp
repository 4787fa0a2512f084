#include <gtest/gtest.h>

#include "engine/animation/AimConstraint.h"
#include "engine/core/World.h"

namespace {

TEST(AimConstraint, WeightBlendsFromTheRestPoseToAimingAtTheTarget) {
    engine::World world;
    auto* target = world.CreateObject("Target");
    target->GetTransform().SetPosition({10, 0, 0});  // straight to the right
    auto* spine = world.CreateObject("Spine");
    auto* aim = spine->AddComponent<engine::AimConstraint>();
    aim->SetTarget(target);
    const struct {
        float weight;
        float yaw;  // degrees about y; the rest pose looks along +z
    } cases[] = {{1.0f, 90.0f}, {0.5f, 45.0f}, {0.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.weight);
        aim->SetWeight(c.weight);
        world.Step();
        const engine::Vec3 forward = spine->GetTransform().Forward();
        EXPECT_NEAR(engine::math::Angle(forward, engine::math::Forward()), c.yaw, 1e-3f);
        EXPECT_GE(forward.x, -1e-5f);
    }
    // A destroyed target leaves the rest pose and nothing to crash on.
    aim->SetWeight(1);
    target->Destroy();
    world.Step(2);
    EXPECT_NEAR(engine::math::Angle(spine->GetTransform().Forward(), engine::math::Forward()), 0.0f, 1e-3f);
}

}  // namespace
