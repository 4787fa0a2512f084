/*
 * Checks three smaller pieces, each alone on a bare object: the trigger that changes the player's
 * attacks or speed, the spinning animation and the liquid look of a Catchorb. Triggers are entered
 * by calling their handler directly, so no physics is involved, and time moves only through Step
 * and StepSeconds. The liquid tests damage a Catchorb and then watch the look follow it at its own
 * pace, so their expected values are rates multiplied by elapsed time.
 */
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/LiquidVolume.h"
#include "engine/render/TrailRenderer.h"
#include "game/creatures/PlayerEffectorTrigger.h"
#include "game/creatures/SpinAnimator.h"
#include "game/creatures/VimbleBallPrototype.h"
#include "tests/game/capture/CaptureFixture.h"

namespace capture_test {
namespace {

using Tavrin::Game::Scripts::PlayerEffectorTrigger;
using Tavrin::Game::Scripts::SpinAnimator;

// --- effector trigger -----------------------------------------------------------------------

TEST_F(CaptureTest, EffectorTriggersSwitchTheQueuesAttacks) {
    MakePlayer(1);
    auto* on = world.CreateObject("AttackOn")->AddComponent<PlayerEffectorTrigger>();
    on->SetCanAttackAfterPassing(true);
    // The flag is left at its default here, which makes this trigger switch attacks off.
    auto* off = world.CreateObject("AttackOff")->AddComponent<PlayerEffectorTrigger>();
    world.Step();

    // Switching on starts the first attack within the call, so the creature can be read from the
    // list without a Step.
    on->OnVolumeEntered(*playerCollider);
    ASSERT_TRUE(queue->IsOnAttackMode());
    ASSERT_EQ(NotedMonling::attacks.size(), 1u);
    Monling* attacker = NotedMonling::attacks.back();

    // Passed during the attack: it finishes, the queue moves up, and no attack follows.
    off->OnVolumeEntered(*playerCollider);
    EXPECT_FALSE(queue->IsOnAttackMode());
    attacker->CompleteAnimationCycle();
    StepSeconds(2);
    EXPECT_EQ(NotedMonling::attacks.size(), 1u);
    EXPECT_FALSE(attacker->GetIsModelActive());
    // The cycle has ended by itself, which is why entering the first trigger again has to start a
    // new one, with its attack at once.
    EXPECT_FALSE(queue->IsCycleRunning());
    EXPECT_TRUE(queue->MonlingAt(2)->GetIsModelActive());  // the reserve popped in

    on->OnVolumeEntered(*playerCollider);
    EXPECT_EQ(NotedMonling::attacks.size(), 2u);
}

TEST_F(CaptureTest, EffectorSpeedChangeHoldsTheTopSpeedAtBasePlusTheAmount) {
    MakePlayer(1);
    player->PlayerConfiguration().SetBaseSpeed(5);
    auto* effector = world.CreateObject("Slow")->AddComponent<PlayerEffectorTrigger>();
    effector->ChangePlayerSpeed(player);
    // The effector's amount is left at its default of -2, so a base of 5 gives 3. The current
    // speed is brought to the new top speed in the same call.
    EXPECT_FLOAT_EQ(player->PlayerConfiguration().CurrentMaxSpeed(), 3);
    EXPECT_FLOAT_EQ(player->PlayerConfiguration().CurrentSpeed(), 3);
    effector->ChangePlayerSpeed(nullptr);  // warns, changes nothing
    EXPECT_FLOAT_EQ(player->PlayerConfiguration().CurrentMaxSpeed(), 3);
}

// --- spin -----------------------------------------------------------------------------------

TEST_F(CaptureTest, SpinTurnsAboutLocalXAndReturnsToItsFirstFrameRotationWhenSwitchedOff) {
    engine::Object* o = world.CreateObject("Spinner");
    // The rotation is set before the first Step because that is when the animator takes the
    // rotation it later returns to. The 30 degree yaw keeps the local x axis apart from the world
    // one.
    o->GetTransform().SetEulerAngles({0, 30, 0});
    auto* spin = o->AddComponent<SpinAnimator>();
    world.Step();
    const engine::Quat start = engine::math::Euler(0, 30, 0);
    EXPECT_TRUE(engine::math::NearlyEqual(engine::math::Euler(spin->InitialRotation()), start));
    engine::Transform& t = o->GetTransform();
    // A turn about the local x axis leaves that axis where it is; 720 degrees a second, so a
    // frame is 12 of them.
    auto turnedBy = [&](float degrees) {
        EXPECT_TRUE(engine::math::NearlyEqual(t.Right(), start * engine::math::Right()));
        // Angle gives at most 180 degrees and no direction; the margin of 12.5 is just over one
        // frame's turn.
        EXPECT_NEAR(engine::math::Angle(t.Rotation(), start), degrees, 12.5f);
    };

    StepSeconds(0.25);
    turnedBy(180);
    // Half a second is 360 degrees, one whole turn, so the angle from the start is 180 again.
    StepSeconds(0.5);  // loops on
    turnedBy(180);

    spin->SetEnabled(false);
    // Disabling restores the rotation within the call, before another Step.
    EXPECT_TRUE(engine::math::NearlyEqual(t.Rotation(), start));
    StepSeconds(0.2);
    EXPECT_TRUE(engine::math::NearlyEqual(t.Rotation(), start));

    // The spin begins again from the start rotation and not from where it was switched off: 0.125
    // s at 720 a second is 90 degrees.
    spin->SetEnabled(true);
    StepSeconds(0.125);
    turnedBy(90);
}

// --- liquid-fill look -----------------------------------------------------------------------

const std::vector<engine::Color> kColors1 = {{1, 0, 0, 1}, {0, 1, 0, 1}, {0, 0, 1, 1}};
// The alphas here and above differ from the ones the look applies, 139/255 for the first colour
// and 1 for the second, so the comparisons below also prove that it sets alpha itself.
const std::vector<engine::Color> kColors2 = {{0.5f, 0, 0, 0.2f}, {0, 0.5f, 0, 0.2f}, {0, 0, 0.5f, 0.2f}};

// A Catchorb whose every level needs 10, with the look on it.
class VimbleTest : public CaptureTest {
protected:
    void SetUp() override {
        CaptureTest::SetUp();
        engine::Object* o = world.CreateObject("Orb");
        // The object stays inactive until Setup has handed over the parts, so the look does not
        // run its first frame without them.
        o->SetActive(false);
        orb = MakeCatchorb(std::vector<float>(10, 10.0f), 10);
        orb->GetTransform().SetParent(o);
        liquid = o->AddComponent<engine::LiquidVolume>();
        trail = o->AddComponent<engine::TrailRenderer>();
        look = o->AddComponent<VimbleBallPrototype>();
        look->Setup(liquid, kColors1, kColors2, orb, trail);
        o->SetActive(true);
        world.Step();
    }
    // Seconds until the level-up fill ends (or the limit).
    double StepWhileLevelingUp(double limit) {
        const double start = world.GetTime().GameTime();
        while (look->IsLevelingUp() && world.GetTime().GameTime() - start < limit) world.Step();
        // A fill that never ends returns about the limit, so the test fails on the number and does
        // not hang.
        return world.GetTime().GameTime() - start;
    }

    CollectableCatchorbBehavior* orb = nullptr;
    engine::LiquidVolume* liquid = nullptr;
    engine::TrailRenderer* trail = nullptr;
    VimbleBallPrototype* look = nullptr;
};

TEST_F(VimbleTest, HitFillsTowardTheProgressAndPunchesTheScale) {
    EXPECT_EQ(liquid->Level(), 0);
    EXPECT_EQ(trail->MaterialInstance().GetColor(), liquid->LiquidColor2());
    orb->TakeDamage(5, nullptr);
    float swing = 0;
    // The punch swings the scale and lets it return, so the largest deviation over 12 frames is
    // kept; a single sample could fall where the scale passes through 1.
    for (int i = 0; i < 12; ++i) {
        world.Step();
        swing = std::max(swing, std::abs(look->GetTransform().LocalScale().x - 1));
    }
    EXPECT_GT(swing, 0.02f);
    StepSeconds(0.3);
    // 12 frames and 0.3 s make 0.5 s, and 0.5 s at 0.6 a second is 0.3, still short of the target
    // 5/10.
    EXPECT_NEAR(liquid->Level(), 0.3f, 0.02f);  // 0.6 a second
    EXPECT_TRUE(engine::math::NearlyEqual(look->GetTransform().LocalScale(), engine::Vec3(1)));
    StepSeconds(1);
    EXPECT_FLOAT_EQ(liquid->Level(), 0.5f);  // never beyond the progress
}

TEST_F(VimbleTest, HitOfTwoLevelsFillsUpOnceAndTakesTheColourOfTheLevelReached) {
    // 25 damage uses 10 for level 2 and 10 for level 3, which leaves 5 of 10. Both level-ups share
    // one fill.
    orb->TakeDamage(25, nullptr);  // level 3, half way
    ASSERT_EQ(orb->GetLevel(), 3);
    EXPECT_TRUE(look->IsLevelingUp());
    StepSeconds(0.5);
    EXPECT_NEAR(liquid->Level(), 0.5f, 0.03f);  // one unit a second
    orb->TakeDamage(1, nullptr);                // punches, leaves the fill alone
    world.Step();
    EXPECT_NEAR(liquid->Level(), 0.5f + 1.0f / 60, 0.03f);

    // Together with the 0.5 s and one frame already stepped, the fill ends about 0.92 s after the
    // hit, sooner than a whole unit would take at one a second.
    EXPECT_NEAR(StepWhileLevelingUp(2), 0.4, 0.05);
    // The index is the level less one, so level 3 takes the third colour and the second one is
    // never settled on.
    EXPECT_EQ(look->CurrentColorIndex(), 2);
    EXPECT_EQ(liquid->LiquidColor1(), kColors1[2].WithAlpha(139.0f / 255.0f));
    EXPECT_EQ(liquid->LiquidColor2(), kColors2[2].WithAlpha(1));
    EXPECT_EQ(trail->MaterialInstance().GetColor(), liquid->LiquidColor2());
    StepSeconds(2);
    // The 1 damage dealt during the fill was counted by the Catchorb: 5 + 1 of 10 gives 0.6.
    EXPECT_FLOAT_EQ(liquid->Level(), 0.6f);  // the new progress
}

TEST_F(VimbleTest, ColoursGoRoundTheArrays) {
    // The index is (level - 1) modulo the three colours: level 4 gives 3 % 3 = 0 and level 8 gives
    // 7 % 3 = 1.
    const std::pair<int, int> cases[] = {{1, 0}, {2, 1}, {3, 2}, {4, 0}, {7, 0}, {8, 1}};
    for (const auto& [level, index] : cases) {
        orb->SetCatchorbLevel(level);
        // Setting the level and calling UpdateVisuals directly applies the colours without waiting
        // for a fill.
        look->UpdateVisuals();
        EXPECT_EQ(liquid->LiquidColor1(), kColors1[static_cast<std::size_t>(index)].WithAlpha(139.0f / 255.0f))
            << level;
        EXPECT_EQ(liquid->LiquidColor2(), kColors2[static_cast<std::size_t>(index)].WithAlpha(1)) << level;
    }
}

TEST_F(CaptureTest, LiquidLookWithoutColoursKeepsItsColour) {
    engine::Object* o = world.CreateObject("Orb");
    o->SetActive(false);
    CollectableCatchorbBehavior* orb = MakeCatchorb({10, 10, 10}, 3);
    orb->GetTransform().SetParent(o);
    auto* liquid = o->AddComponent<engine::LiquidVolume>();
    auto* look = o->AddComponent<VimbleBallPrototype>();
    // Empty colour arrays and a null trail are both accepted: the colour stays as it was while the
    // fill goes on working.
    look->Setup(liquid, {}, {}, orb, nullptr);
    o->SetActive(true);
    world.Step();
    const engine::Color before = liquid->LiquidColor1();
    // The capture begins after the first Step, so the warning it finds comes from the hit or from
    // the fill after it.
    engine::ScopedLogCapture log;
    orb->TakeDamage(15, nullptr);
    // 15 damage reaches level 2 with 5 of 10 left over. The time covers the level-up fill, up to a
    // second, and then the rise to 0.5 at 0.6 a second, about 0.83 s.
    StepSeconds(2.5);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_liquidVolumeColors1 is empty"));
    EXPECT_EQ(liquid->LiquidColor1(), before);
    EXPECT_NEAR(liquid->Level(), 0.5f, 1e-4f);
}

}  // namespace
}  // namespace capture_test
