/*
 * Checks the motion of rigid bodies and of the character mover against values worked out by hand.
 * World frames last 1/60 s while bodies advance in fixed steps of 0.02 s, so the frame counts are
 * chosen for the number of fixed steps they contain. The body tests cover gravity, the ground
 * plane, the force modes, turning and explosions. The mover is driven differently: the test calls
 * one of its move methods each frame, and gravity acts through those calls.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterMover.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace {

using engine::ForceMode;
using engine::Rigidbody;
using engine::Vec3;
namespace math = engine::math;

// The body has no collider; tests that need an extent or something to turn add one themselves.
Rigidbody* MakeBody(engine::World& world, const Vec3& at, bool gravity = true) {
    engine::Object* o = world.CreateObject("Body");
    o->GetTransform().SetPosition(at);
    auto* body = o->AddComponent<Rigidbody>();
    body->SetUseGravity(gravity);
    return body;
}

TEST(Rigidbody, GravityIntegratesInFixedSubSteps) {
    engine::World world;
    Rigidbody* body = MakeBody(world, {0, 10, 0});
    world.Step();  // 1/60 s: less than one 0.02 s step
    // The frame's 0.0167 s is kept for later rather than lost: together with the next 59 frames it
    // makes up the full 50 steps.
    EXPECT_EQ(world.GetSystem<engine::Physics>().SubStepCount(), 0);
    EXPECT_EQ(body->GetTransform().Position().y, 10.0f);

    world.Step(59);  // one second in all: 50 steps of semi-implicit Euler
    EXPECT_EQ(world.GetSystem<engine::Physics>().SubStepCount(), 50);
    const float h = 0.02f;
    EXPECT_NEAR(body->Velocity().y, -9.81f, 1e-3f);
    // Velocity is updated before position, so step k moves the body by k * g * h * h. Summed over
    // 50 steps that is 9.81 * 0.0004 * 1275, about 5.003, where the exact curve would give 4.905.
    EXPECT_NEAR(body->GetTransform().Position().y, 10 - 9.81f * h * h * 50 * 51 / 2, 1e-3f);

    // Slower game time takes fewer steps; a kinematic body or one without gravity keeps its course.
    world.GetTime().SetTimeScale(0.5f);
    // Sixty frames at half speed are 0.5 s of game time, or 25 more steps: 50 + 25 = 75.
    world.Step(60);
    EXPECT_EQ(world.GetSystem<engine::Physics>().SubStepCount(), 75);
    Rigidbody* kinematic = MakeBody(world, {0, 10, 0});
    kinematic->SetIsKinematic(true);
    // The impulse must leave no trace in a kinematic body, which is expected at exactly its
    // starting position.
    kinematic->AddForce({0, 100, 0}, ForceMode::Impulse);
    Rigidbody* floating = MakeBody(world, {0, 10, 0}, false);
    floating->SetVelocity({1, 0, 0});
    world.GetTime().SetTimeScale(1);
    world.Step(60);
    EXPECT_EQ(kinematic->GetTransform().Position(), Vec3(0, 10, 0));
    EXPECT_TRUE(math::NearlyEqual(floating->GetTransform().Position(), Vec3(1, 10, 0)));
}

TEST(Rigidbody, GroundPlaneStopsTheFallAtTheLowestCollider) {
    engine::World world;
    auto& physics = world.GetSystem<engine::Physics>();
    // The two bodies below differ only in their lowest point: the bare one has just its position,
    // the boxed one a bottom face 1 below its centre. They come to rest at y = 1 and y = 2.
    physics.SetGroundPlane(1);
    Rigidbody* bare = MakeBody(world, {0, 5, 0});
    Rigidbody* boxed = MakeBody(world, {3, 5, 0});
    boxed->GetObject().AddComponent<engine::BoxCollider>()->SetSize({1, 2, 1});
    // Two seconds are plenty, as a fall of 4 units takes about 0.9 s.
    world.Step(120);
    EXPECT_FLOAT_EQ(bare->GetTransform().Position().y, 1);
    EXPECT_FLOAT_EQ(boxed->GetTransform().Position().y, 2);
    // The landing also clears the falling speed, not just the position.
    EXPECT_EQ(boxed->Velocity().y, 0);

    physics.ClearGroundPlane();
    // Three frames are 0.05 s, enough for at least two fixed steps of falling.
    world.Step(3);
    EXPECT_LT(boxed->GetTransform().Position().y, 2);
}

TEST(Rigidbody, ForceModes) {
    struct Case {
        ForceMode mode;
        float immediate;   // velocity right after the call
        float afterStep;   // after one fixed step
    };
    // Mass 2, a push of 4 along x.
    for (const Case& c : {Case{ForceMode::Force, 0, 4.0f / 2 * 0.02f}, Case{ForceMode::Acceleration, 0, 4 * 0.02f},
                          Case{ForceMode::Impulse, 2, 2}, Case{ForceMode::VelocityChange, 4, 4}}) {
        // A new world per case starts with no leftover time, so two frames hold exactly one fixed
        // step.
        engine::World world;
        Rigidbody* body = MakeBody(world, {0, 0, 0}, false);
        body->SetMass(2);
        body->AddForce({4, 0, 0}, c.mode);
        EXPECT_FLOAT_EQ(body->Velocity().x, c.immediate) << static_cast<int>(c.mode);
        world.Step(2);  // 1/30 s: one step
        EXPECT_FLOAT_EQ(body->Velocity().x, c.afterStep) << static_cast<int>(c.mode);
        // Four frames in all hold three fixed steps, so two more run here and a force that was not
        // dropped would add to the speed.
        world.Step(2);
        EXPECT_FLOAT_EQ(body->Velocity().x, c.afterStep) << "a force lasts one step";
    }
    engine::World world;
    engine::ScopedLogCapture log;
    Rigidbody* body = MakeBody(world, {0, 0, 0});
    // A mass of 0 and a force that isn't a number are both turned down: the mass reads 1, the
    // velocity stays zero, and the two calls leave two warnings.
    body->SetMass(0);
    EXPECT_EQ(body->Mass(), 1);
    body->AddForce({std::nanf(""), 0, 0}, ForceMode::Impulse);
    EXPECT_EQ(body->Velocity(), Vec3(0));
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2);
}

TEST(Rigidbody, ForceAtAPointTurnsTheBodyTowardThePush) {
    engine::World world;
    Rigidbody* body = MakeBody(world, {0, 0, 0}, false);
    body->GetObject().AddComponent<engine::BoxCollider>();
    // Without angular drag, nothing slows the turn between the push and the check.
    body->SetAngularDrag(0);
    body->AddForceAtPosition({0, 0, 1}, {1, 0, 0}, ForceMode::Impulse);
    EXPECT_TRUE(math::NearlyEqual(body->Velocity(), Vec3(0, 0, 1)));
    // The torque is the lever crossed with the push: (1, 0, 0) x (0, 0, 1) = (0, -1, 0), hence a
    // negative turn about y.
    EXPECT_LT(body->AngularVelocity().y, 0);
    world.Step(2);
    // The pushed side moves along the push.
    const Vec3 side = body->GetTransform().TransformPoint({1, 0, 0}) - body->GetTransform().Position();
    EXPECT_GT(side.z, 0);
}

TEST(Rigidbody, ExplosionForceFallsOffLinearly) {
    struct Case {
        std::string name;
        Vec3 at;
        float upwards;
        Vec3 velocity;
    };
    // Each component of the lifted case. The strength comes from the real distance, 100 * (1 - 5 /
    // 10) = 50, while the direction is taken as if the blast were 5 lower, (5, 5, 0) normalized.
    const float d = std::sqrt(0.5f) * 50;
    const std::vector<Case> cases = {
        {"at the centre: straight up, full force", {0, 0, 0}, 0, {0, 100, 0}},
        {"half way: half", {5, 0, 0}, 0, {50, 0, 0}},
        {"other side", {0, 0, -2.5f}, 0, {0, 0, -75}},
        {"at the radius: nothing", {10, 0, 0}, 0, {0, 0, 0}},
        {"beyond: nothing", {12, 0, 0}, 0, {0, 0, 0}},
        {"upward modifier lifts", {5, 0, 0}, 5, {d, d, 0}},
    };
    for (const Case& c : cases) {
        engine::World world;
        Rigidbody* body = MakeBody(world, c.at, false);
        // VelocityChange leaves out mass and step time, so the velocity can be compared with the
        // force straight away.
        body->AddExplosionForce(100, {0, 0, 0}, 10, c.upwards, ForceMode::VelocityChange);
        EXPECT_TRUE(math::NearlyEqual(body->Velocity(), c.velocity))
            << c.name << ": " << body->Velocity().x << " " << body->Velocity().y << " " << body->Velocity().z;
    }
    // The default mode is a force, so mass and the step take part.
    engine::World world;
    Rigidbody* body = MakeBody(world, {5, 0, 0}, false);
    body->SetMass(4);
    body->AddExplosionForce(100, {0, 0, 0}, 10);
    world.Step(2);
    // Half strength 50, divided by mass 4, over one 0.02 s step: 0.25.
    EXPECT_NEAR(body->Velocity().x, 50.0f / 4 * 0.02f, 1e-5f);
}

TEST(CharacterMover, FallsToTheGroundAndWalks) {
    engine::World world;
    world.GetSystem<engine::Physics>().SetGroundPlane(0);
    engine::Object* o = world.CreateObject("Walker");
    o->GetTransform().SetPosition({0, 4, 0});
    auto* mover = o->AddComponent<engine::CharacterMover>();
    world.Step();
    // A zero move still lets the mover fall, which is how it gets below y = 4.
    mover->Move({0, 0, 0});
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_LT(o->GetTransform().Position().y, 4);
    for (int i = 0; i < 120; ++i) {
        world.Step();
        // The argument is a speed, not a distance: 3 per second over 120 frames of 1/60 s gives z
        // = 6.
        mover->SimpleMove({0, 0, 3});
    }
    EXPECT_TRUE(mover->IsGrounded());
    EXPECT_FLOAT_EQ(o->GetTransform().Position().y, 1);  // capsule of height 2 on the ground
    EXPECT_NEAR(o->GetTransform().Position().z, 3 * 120 / 60.0f, 1e-3f);
    EXPECT_NEAR(mover->Velocity().z, 3, 1e-3f);

    // An upward move leaves the ground; gravity brings it back.
    mover->Move({0, 1, 0});
    EXPECT_FALSE(mover->IsGrounded());
    // No downward move is asked for; repeated zero moves are enough to land again.
    for (int i = 0; i < 60; ++i) {
        world.Step();
        mover->Move({0, 0, 0});
    }
    EXPECT_TRUE(mover->IsGrounded());

    // Without a ground plane it keeps falling.
    world.GetSystem<engine::Physics>().ClearGroundPlane();
    for (int i = 0; i < 10; ++i) {
        world.Step();
        mover->Move({0, 0, 0});
    }
    EXPECT_FALSE(mover->IsGrounded());
    EXPECT_LT(o->GetTransform().Position().y, 1);
}

}  // namespace
