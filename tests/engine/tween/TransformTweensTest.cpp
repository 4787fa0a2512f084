/*
 * Runs the ready-made tweens for transforms and UI graphics and samples position, rotation, scale
 * or colour at chosen frames. Most checks use a linear ease, so the expected pose follows from the
 * share of the duration that has passed. Several tests run one tween after another on the same
 * object; the earlier one must be finished or killed before its property is set again, or both
 * would write it. Some values are changed from outside in mid-tween to show which components a
 * tween leaves alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using engine::Ease;
using engine::RotateMode;
using engine::Tweens;
using engine::Vec3;
using tweentest::FakeGraphic;
using tweentest::kDt;

constexpr float kEps = 2e-3f;

void ExpectNear(const Vec3& a, const Vec3& b, float eps = kEps) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// Expected angles are written in the 0 to 360 range, so a turn of -45 degrees reads as 315.
float Yaw(const engine::Transform& t) { return engine::math::ToEuler(t.LocalRotation()).y; }

// Member order matters: the world must exist before it creates the objects, and obj before t binds
// to its transform. The parent stands at x = 10 so that world and local positions of the child
// differ.
struct Rig {
    engine::World world;
    engine::Object* parent = world.CreateObject("Parent");
    engine::Object* obj = world.CreateObject("Obj", parent);
    engine::Transform& t = obj->GetTransform();
    Rig() { parent->GetTransform().SetPosition({10, 0, 0}); }
};

TEST(TransformTweens, WorldLocalAndSingleAxisMoves) {
    Rig rig;
    Tweens::MoveTo(rig.t, {20, 0, 0}, 1).SetEase(Ease::Linear);
    rig.world.Step(30);
    // Halfway from world x 10 to 20. Taking the target as local would have put the object
    // elsewhere.
    ExpectNear(rig.t.Position(), {15, 0, 0});
    // Without this the unfinished move would keep writing the position during the next part.
    Tweens::Kill(rig.t);

    rig.t.SetLocalPosition({0, 0, 0});
    Tweens::LocalMoveYTo(rig.t, 4, 1).SetEase(Ease::Linear);
    rig.world.Step(30);
    rig.t.SetLocalPosition({7, rig.t.LocalPosition().y, 0});  // x moved by someone else meanwhile
    rig.world.Step(31);
    ExpectNear(rig.t.LocalPosition(), {7, 4, 0});
}

TEST(TransformTweens, RotationModes) {
    Rig rig;
    // Fast takes the short way: 0 to 270 turns -90.
    Tweens::LocalRotateTo(rig.t, Vec3(0, 270, 0), 1).SetEase(Ease::Linear);
    rig.world.Step(30);
    // Halfway through -90 degrees is 315; the long way round would show 135.
    EXPECT_NEAR(Yaw(rig.t), 315, 0.1);
    rig.world.Step(31);
    EXPECT_NEAR(Yaw(rig.t), 270, 0.1);

    // Beyond 360: the angles themselves are tweened, 720 degrees make two turns.
    rig.t.SetLocalEulerAngles({0, 0, 0});
    Tweens::LocalRotateTo(rig.t, Vec3(0, 720, 0), 1, RotateMode::FastBeyond360).SetEase(Ease::Linear);
    rig.world.Step(15);
    // A quarter of 720 degrees. By the short way there would be no turn at all, since 720 ends
    // where it began.
    EXPECT_NEAR(Yaw(rig.t), 180, 0.2);
    // Brings the total to 61 frames, so this tween is over before the angles are set by hand
    // below.
    rig.world.Step(46);

    // Additive: a delta from wherever it stands.
    rig.t.SetLocalEulerAngles({0, 30, 0});
    Tweens::RotateBy(rig.t, Vec3(0, 90, 0), 0.5f);
    rig.world.Step(31);
    EXPECT_NEAR(Yaw(rig.t), 120, 0.1);

    const engine::Quat q = engine::math::Euler(0, 0, 45);
    Tweens::RotateTo(rig.t, q, 0.5f);
    rig.world.Step(31);
    EXPECT_TRUE(engine::math::NearlyEqual(rig.t.Rotation(), q));
}

TEST(TransformTweens, PunchAndShakeEndWhereTheyBegan) {
    Rig rig;
    rig.t.SetLocalPosition({1, 2, 3});
    // At t = 0.1 the swing is about 0.951 * 0.9 = 0.856, which puts y near 2.856.
    Tweens::PunchPosition(rig.t, {0, 1, 0}, 1, 2, 0.5f);
    rig.world.Step(6);  // t = 0.1: sin(2 pi 2 0.1) (1 - 0.1)
    const double t = 6 * kDt;
    EXPECT_NEAR(rig.t.LocalPosition().y, 2 + std::sin(2 * 3.14159265 * 2 * t) * (1 - t), 1e-3);
    rig.world.Step(9);  // t = 0.25: the back swing, halved by the elasticity
    EXPECT_NEAR(rig.t.LocalPosition().y, 2 - 0.5 * std::fabs(std::sin(2 * 3.14159265 * 2 * 15 * kDt)) * (1 - 15 * kDt),
                1e-3);
    rig.world.Step(50);
    ExpectNear(rig.t.LocalPosition(), {1, 2, 3}, 1e-6f);

    const Vec3 strength(0.5f, 1, 0);
    Tweens::ShakePosition(rig.t, 1, strength, 12);
    bool moved = false;
    // 59 frames stay inside the one-second shake, so each sample is taken while it runs. The
    // offset may not exceed the strength on x and y, and zero strength must leave z exactly as it
    // was.
    for (int i = 0; i < 59; ++i) {
        rig.world.Step();
        const Vec3 d = rig.t.LocalPosition() - Vec3(1, 2, 3);
        EXPECT_LE(std::fabs(d.x), strength.x + 1e-5f);
        EXPECT_LE(std::fabs(d.y), strength.y + 1e-5f);
        EXPECT_EQ(d.z, 0);
        moved = moved || std::fabs(d.y) > 0.05f;
    }
    // Without this check a shake that never moved anything would pass the limits above.
    EXPECT_TRUE(moved);
    rig.world.Step(2);
    ExpectNear(rig.t.LocalPosition(), {1, 2, 3}, 1e-6f);

    // These two may overlap because one writes the scale and the other the rotation.
    Tweens::PunchScale(rig.t, Vec3(0.5f), 0.3f);
    Tweens::ShakeRotation(rig.t, 0.3f, Vec3(0, 0, 20));
    rig.world.Step(20);
    ExpectNear(rig.t.LocalScale(), Vec3(1), 1e-5f);
    EXPECT_TRUE(engine::math::NearlyEqual(rig.t.LocalRotation(), engine::math::Identity()));
}

TEST(TransformTweens, JumpAndPath) {
    Rig rig;
    rig.t.SetPosition({0, 0, 0});
    Tweens::JumpTo(rig.t, {4, 0, 0}, 2, 2, 1).SetEase(Ease::Linear);
    rig.world.Step(15);  // a quarter: the top of the first hop
    ExpectNear(rig.t.Position(), {1, 2, 0});
    rig.world.Step(15);  // halfway: landed between hops
    ExpectNear(rig.t.Position(), {2, 0, 0});
    rig.world.Step(31);
    ExpectNear(rig.t.Position(), {4, 0, 0}, 1e-5f);

    rig.t.SetLocalPosition({0, 0, 0});
    const std::vector<Vec3> points{{1, 0, 0}, {1, 2, 0}};
    // The path starts at the current position, and progress is measured along its length of 1 + 2
    // units. Equal time per point would put the halfway mark at the first point instead.
    Tweens::PathTo(rig.t, points, 1, true).SetEase(Ease::Linear);
    rig.world.Step(30);  // half of the 3 units: 1 along x, then 0.5 up
    ExpectNear(rig.t.LocalPosition(), {1, 0.5f, 0});
    rig.world.Step(31);
    ExpectNear(rig.t.LocalPosition(), {1, 2, 0}, 1e-5f);
}

TEST(UiTweens, ColourAlphaAndSnappedAnchoredPosition) {
    engine::World world;
    auto* g = world.CreateObject("Image")->AddComponent<FakeGraphic>();
    g->SetColor({1, 0, 0, 1});
    Tweens::FadeTo(*g, 0, 1).SetEase(Ease::Linear);
    world.Step(30);
    g->SetColor(engine::Color(0, 1, 0, g->GetColor().a));  // recoloured mid-fade: the fade keeps it
    world.Step(31);
    EXPECT_EQ(g->GetColor(), engine::Color(0, 1, 0, 0));

    Tweens::ColorTo(*g, engine::Color(0, 0, 1, 1), 1).SetEase(Ease::Linear);
    world.Step(30);
    // The fade left green with zero alpha, so halfway to opaque blue both channels are at 0.5.
    EXPECT_NEAR(g->GetColor().g, 0.5f, kEps);
    EXPECT_NEAR(g->GetColor().b, 0.5f, kEps);

    Tweens::AnchorPosTo(*g, {100, -33}, 1, true).SetEase(Ease::Linear);
    for (int i = 0; i < 61; ++i) {
        world.Step();
        const engine::Vec2 p = g->AnchoredPosition();
        // An unsnapped x would move about 1.67 per frame, so whole numbers on every frame show
        // that intermediate values are rounded too.
        EXPECT_EQ(p.x, std::round(p.x));
        EXPECT_EQ(p.y, std::round(p.y));
    }
    EXPECT_EQ(g->AnchoredPosition(), engine::Vec2(100, -33));
}

}  // namespace
