/*
 * Checks how transforms combine position, rotation and scale through a parent chain, and the
 * quaternion and scalar helpers beneath them. The fixture gives each transform test a fresh World,
 * whose objects are changed through their transforms and read back in world and local space. The
 * math tests need no world and compare results with hand-worked values or with a second way of
 * computing the same rotation. Most steps inside a test build on the state left by the step
 * before, so their order matters.
 */
#include <gtest/gtest.h>

#include <array>
#include <bit>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/World.h"

namespace {

using engine::Object;
using engine::Quat;
using engine::Vec3;
using engine::World;
namespace math = engine::math;

// The tolerance is absolute and applies to each axis alone, so callers with large expected values
// pass a wider one.
void ExpectNear(const Vec3& actual, const Vec3& expected, float tol = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

class TransformTest : public ::testing::Test {
protected:
    World world;
};

TEST_F(TransformTest, ReparentingKeepsTheWorldPoseOrTheLocalValues) {
    Object* parent = world.CreateObject("P");
    auto& pt = parent->GetTransform();
    pt.SetPosition({10, 0, 0});
    pt.SetEulerAngles({0, 90, 0});
    pt.SetLocalScale({2, 2, 2});

    Object* kept = world.CreateObject("Kept");
    kept->GetTransform().SetPosition({1, 2, 3});
    kept->GetTransform().SetParent(parent);  // keeps world pose by default
    ExpectNear(kept->GetTransform().Position(), {1, 2, 3});
    EXPECT_TRUE(math::NearlyEqual(kept->GetTransform().Rotation(), math::Identity()));
    ExpectNear(kept->GetTransform().LossyScale(), {1, 1, 1});
    // A world scale of 1 under a parent scaled by 2 needs a local scale of 1 / 2 = 0.5.
    ExpectNear(kept->GetTransform().LocalScale(), {0.5f, 0.5f, 0.5f});

    Object* local = world.CreateObject("Local");
    local->GetTransform().SetLocalPosition({0, 0, 1});
    local->GetTransform().SetParent(parent, false);
    ExpectNear(local->GetTransform().LocalPosition(), {0, 0, 1});
    // Parent turned 90 degrees about y (z forward goes to +x) and scaled by 2.
    ExpectNear(local->GetTransform().Position(), {12, 0, 0});
    ExpectNear(local->GetTransform().Forward(), {1, 0, 0});
    // The inverse undoes the parent's steps in reverse: (12, 0, 0) less (10, 0, 0) is (2, 0, 0),
    // turned back it is (0, 0, 2), and divided by 2 it is (0, 0, 1).
    ExpectNear(pt.InverseTransformPoint(local->GetTransform().Position()), {0, 0, 1});

    // A null parent makes Kept a root again, and the default of keeping the world pose applies
    // here too.
    kept->GetTransform().SetParent(static_cast<Object*>(nullptr));
    ExpectNear(kept->GetTransform().Position(), {1, 2, 3});
    EXPECT_EQ(kept->GetTransform().SiblingIndex(), 1);  // roots are now P, then Kept
}

// World matrices are kept between asks: every kind of change anywhere up the chain must show in
// the next answer, for the object itself and for a sibling that shares the parent's matrix.
TEST_F(TransformTest, WorldValuesFollowEveryChangeUpTheChain) {
    Object* root = world.CreateObject("Root");
    Object* mid = world.CreateObject("Mid", root);
    Object* leaf = world.CreateObject("Leaf", mid);
    Object* sibling = world.CreateObject("Sibling", mid);
    Object* other = world.CreateObject("Other");
    other->GetTransform().SetPosition({0, 100, 0});
    leaf->GetTransform().SetLocalPosition({0, 0, 1});
    sibling->GetTransform().SetLocalPosition({1, 0, 0});
    auto& lt = leaf->GetTransform();
    auto& st = sibling->GetTransform();
    ExpectNear(lt.Position(), {0, 0, 1});

    // One change to the chain, with the world positions that leaf and sibling must have right
    // after it.
    struct Step {
        const char* what;
        std::function<void()> change;
        Vec3 leaf, sibling;
    };
    // The rows are cumulative. By the fourth, root sits at (10, 0, 0) turned by 90 degrees and mid
    // scales by 2, so the leaf's local (0, 1, 1) becomes (0, 2, 2), then (2, 2, 0), then (12, 2,
    // 0). The last row keeps mid's local values but drops the root's move and turn, giving (0, 2,
    // 2) + (0, 100, 0).
    const Step steps[] = {
        {"root moves", [&] { root->GetTransform().SetLocalPosition({10, 0, 0}); }, {10, 0, 1}, {11, 0, 0}},
        {"root turns", [&] { root->GetTransform().SetLocalEulerAngles({0, 90, 0}); }, {11, 0, 0}, {10, 0, -1}},
        {"mid scales", [&] { mid->GetTransform().SetLocalScale({2, 2, 2}); }, {12, 0, 0}, {10, 0, -2}},
        {"leaf moves", [&] { lt.SetLocalPosition({0, 1, 1}); }, {12, 2, 0}, {10, 0, -2}},
        {"mid changes parent", [&] { mid->GetTransform().SetParent(other, false); }, {0, 102, 2}, {2, 100, 0}},
    };
    // The reads before the change matter: without them no matrix would have been asked for yet,
    // and a missed invalidation could go unnoticed.
    for (const Step& step : steps) {
        (void)lt.Position(), (void)st.Position(), (void)lt.LocalToWorldMatrix();  // kept from here
        (void)mid->GetTransform().WorldToLocalMatrix();
        step.change();
        SCOPED_TRACE(step.what);
        ExpectNear(lt.Position(), step.leaf);
        ExpectNear(st.Position(), step.sibling);
        ExpectNear(lt.TransformPoint({0, 0, 0}), step.leaf);
        // The sibling's local position stays (1, 0, 0) throughout, so mid's inverse has to lead
        // back to it whatever changed above.
        ExpectNear(mid->GetTransform().InverseTransformPoint(step.sibling), {1, 0, 0});
        st.SetPosition(step.sibling);  // placed through the parent's inverse: where it already is
        ExpectNear(st.LocalPosition(), {1, 0, 0});
    }
}

TEST_F(TransformTest, SiblingOrderAndCyclesAreGuarded) {
    engine::ScopedLogCapture log;
    Object* root = world.CreateObject("Root");
    Object* a = world.CreateObject("A", root);
    Object* b = world.CreateObject("B", root);
    Object* c = world.CreateObject("C", root);
    // The children go from A, B, C to C, A, B, and moving A to the end below gives C, B, A.
    c->GetTransform().SetAsFirstSibling();
    EXPECT_EQ(root->GetTransform().Child(0), &c->GetTransform());
    a->GetTransform().SetSiblingIndex(99);  // clamped to the end
    EXPECT_EQ(a->GetTransform().SiblingIndex(), 2);
    EXPECT_EQ(b->GetTransform().SiblingIndex(), 1);

    // Accepting this would close a loop in the hierarchy, so the call has to leave root without a
    // parent and log a warning.
    root->GetTransform().SetParent(a);  // its own descendant
    EXPECT_EQ(root->GetTransform().Parent(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "own descendant"));
}

TEST_F(TransformTest, ReparentingUnderAnInactiveParentDeactivates) {
    // Remembers that the disable hook ran, which the active state alone would not show.
    struct Flag : engine::Component {
        void OnDisabled() override { disabled = true; }
        bool disabled = false;
    };
    Object* off = world.CreateObject("Off");
    Object* middle = world.CreateObject("Middle", off);
    off->SetActive(false);
    Object* o = world.CreateObject("O");
    auto* flag = o->AddComponent<Flag>();
    // Middle is active itself, but its parent Off is not, so the inactive state has to be found
    // two levels up.
    o->GetTransform().SetParent(middle);
    EXPECT_FALSE(o->ActiveInHierarchy());
    EXPECT_TRUE(flag->disabled);
    // An object created under an inactive parent starts out inactive in the hierarchy as well.
    EXPECT_FALSE(world.CreateObject("Born", o)->ActiveInHierarchy());

    // Out from under the inactive ancestor, the whole subtree is active again.
    o->GetTransform().SetParent(static_cast<Object*>(nullptr));
    EXPECT_TRUE(o->ActiveInHierarchy());
    EXPECT_TRUE(world.Find("O/Born") != nullptr);
    EXPECT_TRUE(flag->IsActiveAndEnabled());
    // Middle's own flag is cleared while Off is already inactive. Activating Off afterwards must
    // not override that flag.
    middle->SetActive(false);
    off->SetActive(true);
    EXPECT_FALSE(middle->ActiveInHierarchy());
    EXPECT_TRUE(off->ActiveInHierarchy());
}

TEST_F(TransformTest, TranslateAndRotateInSelfAndWorldSpace) {
    auto& t = world.CreateObject()->GetTransform();
    t.SetEulerAngles({0, 90, 0});
    t.Translate({0, 0, 1});  // self: along its forward, +x
    ExpectNear(t.Position(), {1, 0, 0});
    t.Translate({0, 0, 1}, engine::Space::World);
    ExpectNear(t.Position(), {1, 0, 1});

    t.Rotate({90, 0, 0});  // self: pitch about its own right axis (world -z)
    ExpectNear(t.Forward(), {0, -1, 0});
    // Back to no rotation, so that the world-space turn below starts from forward +z.
    t.SetRotation(math::Identity());
    t.Rotate({0, 90, 0}, engine::Space::World);
    ExpectNear(t.Forward(), {1, 0, 0});
}

TEST_F(TransformTest, LookAtPointsForwardAtTheTargetWithUpKept) {
    auto& t = world.CreateObject()->GetTransform();
    t.SetPosition({1, 1, 1});
    t.LookAt(Vec3(1, 1, 5));
    ExpectNear(t.Forward(), {0, 0, 1});
    ExpectNear(t.Up(), {0, 1, 0});
    // The direction is (-4, 1, 1) - (1, 1, 1) = (-5, 0, 0), normalized to -x. With up kept at +y,
    // right then comes out as +z.
    t.LookAt(Vec3(-4, 1, 1));
    ExpectNear(t.Forward(), {-1, 0, 0});
    ExpectNear(t.Right(), {0, 0, 1});
    t.LookAt(Vec3(1, 1, 6), Vec3(1, 0, 0));  // rolled: up as close to +x as possible
    ExpectNear(t.Up(), {1, 0, 0});
    // Forward is now parallel to the default up, so up alone cannot fix the roll, and only forward
    // is checked.
    t.LookAt(Vec3(1, 5, 1));  // straight up: still a valid rotation
    ExpectNear(t.Forward(), {0, 1, 0});
    const Quat before = t.Rotation();
    t.LookAt(t.Position());  // no direction: unchanged
    EXPECT_TRUE(math::NearlyEqual(t.Rotation(), before));
}

// Euler angles apply z, then x, then y.
TEST(MathTest, EulerAppliesZThenXThenY) {
    const Quat q = math::Euler(30, 40, 50);
    // In a quaternion product the rightmost factor acts first, so this reads as z, then x, then y.
    const Quat manual = math::AngleAxis(40, {0, 1, 0}) * math::AngleAxis(30, {1, 0, 0}) * math::AngleAxis(50, {0, 0, 1});
    EXPECT_TRUE(math::NearlyEqual(q, manual));
    // Yaw 90 turns forward to the right; pitch 90 turns it down.
    ExpectNear(math::Euler(0, 90, 0) * math::Forward(), {1, 0, 0});
    ExpectNear(math::Euler(90, 0, 0) * math::Forward(), {0, -1, 0});
}

// A turn about y alone takes a shorter way; it must give the very bits of the three turns
// multiplied out, whatever the angle (signs of zero included).
TEST(MathTest, EulerAboutYAloneIsTheFullProductToTheBit) {
    // The reference result: the three single-axis turns multiplied in full, with no shortcut for
    // zero angles.
    const auto full = [](const Vec3& d) {
        return math::detail::AxisTurn(d.y, Vec3(0, 1, 0)) * math::detail::AxisTurn(d.x, Vec3(1, 0, 0)) *
               math::detail::AxisTurn(d.z, Vec3(0, 0, 1));
    };
    // Comparing floats with == would take 0 and -0 as equal, so the raw bits are compared instead.
    const auto bits = [](const Quat& q) {
        return std::array<std::uint32_t, 4>{std::bit_cast<std::uint32_t>(q.w), std::bit_cast<std::uint32_t>(q.x),
                                            std::bit_cast<std::uint32_t>(q.y), std::bit_cast<std::uint32_t>(q.z)};
    };
    // Signed zeros, whole turns, tiny and huge magnitudes, infinity and NaN come first, as these
    // are where a shortcut is likeliest to differ from the full product.
    std::vector<float> angles = {0.0f, -0.0f, 90.0f, -90.0f, 180.0f, -180.0f, 360.0f, 720.0f, 1e-30f, -1e-30f, 1e30f,
                                 std::numeric_limits<float>::denorm_min(), std::numeric_limits<float>::infinity(),
                                 std::numeric_limits<float>::quiet_NaN()};
    engine::Random random(11);
    for (int i = 0; i < 200000; ++i) angles.push_back(random.Range(-2000.0f, 2000.0f));
    // Each angle is tried with x and z zero, with a negative zero in x, with one in z, and with x
    // = 1e-3, which is no longer a turn about y alone.
    for (float y : angles)
        for (const Vec3& d : {Vec3(0, y, 0), Vec3(-0.0f, y, 0), Vec3(0, y, -0.0f), Vec3(1e-3f, y, 0)}) {
            const Quat fast = math::Euler(d);
            const Quat slow = full(d);
            // Infinite and NaN angles give a NaN result. Its bit pattern carries no meaning here,
            // so it is enough that both ways yield NaN in w.
            if (std::isnan(slow.w)) {
                EXPECT_TRUE(std::isnan(fast.w)) << y;
                continue;
            }
            // ASSERT ends the test at the first mismatch, which keeps a broken shortcut from
            // reporting hundreds of thousands of failures.
            ASSERT_EQ(bits(fast), bits(slow)) << "y = " << y << ", x = " << d.x << ", z = " << d.z;
        }
}

TEST(MathTest, EulerRoundTripsIntoZeroTo360) {
    const Vec3 cases[] = {{0, 0, 0},   {30, 40, 50}, {350, 10, 200}, {-30, -45, -60},
                          {89, 0, 0},  {0, 359, 0},  {90, 30, 0},    {270, 120, 0}};
    for (const Vec3& e : cases) {
        const Quat q = math::Euler(e);
        const Vec3 back = math::ToEuler(q);
        SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.z << " -> " << back.x << "," << back.y << ","
                                        << back.z);
        // The upper bound is exclusive: a full turn has to come back as 0, not as 360.
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            EXPECT_LT(back[i], 360.0f);
        }
        // At a pitch of 90 or 270 different y and z angles can describe one rotation, so the
        // rotations are compared rather than the angles.
        EXPECT_TRUE(math::NearlyEqual(math::Euler(back), q));  // same rotation, even at gimbal lock
    }
    // Negative angles come back with 360 added, as in -30 + 360 = 330. Floats near 300 are about
    // 3e-5 apart, so the default tolerance would leave little room.
    ExpectNear(math::ToEuler(math::Euler(-30, -45, -60)), {330, 315, 300}, 1e-3f);
}

TEST(MathTest, Helpers) {
    EXPECT_EQ(math::Epsilon, std::numeric_limits<float>::denorm_min());
    // The smallest denormal compares as zero when the floating-point mode treats denormals as
    // zero, so this also fails under such a mode.
    EXPECT_GT(math::Epsilon, 0.0f);
    EXPECT_EQ(math::Clamp(5, 0, 3), 3);
    EXPECT_EQ(math::Clamp(-1.0f, 0.0f, 1.0f), 0.0f);
    // Lerp limits the factor 2 to 1 and stops at the end value, while LerpUnclamped carries on
    // past it to 20.
    EXPECT_EQ(math::Lerp(0.0f, 10.0f, 2.0f), 10.0f);
    EXPECT_EQ(math::LerpUnclamped(0.0f, 10.0f, 2.0f), 20.0f);
    // Equal ends would mean a division by zero, and the answer is defined as 0 instead.
    EXPECT_EQ(math::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(math::MoveTowards(0.0f, 1.0f, 0.25f), 0.25f);
    // A full step would reach 0.9 + 0.25 = 1.15, so the move stops at the target.
    EXPECT_EQ(math::MoveTowards(0.9f, 1.0f, 0.25f), 1.0f);
    ExpectNear(math::MoveTowards(Vec3(0), Vec3(0, 0, 10), 4), {0, 0, 4});
    ExpectNear(math::MoveTowards(Vec3(0), Vec3(0, 0, 1), 4), {0, 0, 1});
    // The short way from 350 to 10 crosses zero: +20, not -340.
    EXPECT_FLOAT_EQ(math::DeltaAngle(350, 10), 20);
    EXPECT_FLOAT_EQ(math::NormalizeAngle(-90), 270);
    EXPECT_FLOAT_EQ(math::NormalizeAngle(720), 0);
    // The value climbs from 0 to 2 and then falls back, so 3 is one past the top and gives 1.
    EXPECT_FLOAT_EQ(math::PingPong(3, 2), 1);

    // Equality is a squared difference below 1e-10.
    EXPECT_TRUE(math::NearlyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.000005f)));
    // The difference of 1e-4 squares to 1e-8, above the limit, whereas 5e-6 in the check before
    // squares to 2.5e-11, below it.
    EXPECT_FALSE(math::NearlyEqual(Vec3(1, 2, 3), Vec3(1, 2, 3.0001f)));
    EXPECT_TRUE(engine::Color(1, 0, 0) == engine::Color(1, 0, 0.000005f));
    EXPECT_TRUE(engine::Color(1, 0, 0) != engine::Color(1, 0, 0.001f));
    EXPECT_TRUE(math::Approximately(1.0f, 1.0000001f));

    EXPECT_TRUE(math::NearlyEqual(math::LookRotation({0, 0, 1}), math::Identity()));
    // A zero direction names no rotation and yields the identity.
    EXPECT_TRUE(math::NearlyEqual(math::LookRotation({0, 0, 0}), math::Identity()));
    const Quat half = math::Slerp(math::Identity(), math::Euler(0, 90, 0), 0.5f);
    EXPECT_TRUE(math::NearlyEqual(half, math::Euler(0, 45, 0)));
    // The factor 3 is limited to 1, so the result stops at the end rotation.
    EXPECT_TRUE(math::NearlyEqual(math::Slerp(math::Identity(), math::Euler(0, 90, 0), 3.0f), math::Euler(0, 90, 0)));
    EXPECT_NEAR(math::Angle(math::Identity(), math::Euler(0, 90, 0)), 90.0f, 1e-3f);
    EXPECT_TRUE(math::NearlyEqual(math::RotateTowards(math::Identity(), math::Euler(0, 90, 0), 30), math::Euler(0, 30, 0)));
}

}  // namespace
