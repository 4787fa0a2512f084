/*
 * Checks the rules of a gate: how hits change the coefficient, what passing pays, who may pass,
 * and how long the other gates then stay idle. A gate needs one world step before it accepts hits,
 * so nearly every test steps once after MakeGate. Hits go through TakeDamage and passes through
 * the volume handler, and the results are read from the gate's data, the feature values and the
 * cooldown. The cooldown is shared by the gates, so tests that pass several of them have to wait
 * for it or clear it.
 */
#include "GateFixture.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

namespace gate_test {
namespace {

// Starting at -5 with a rate of 2, four hits give -3, -1, 1 and 3. Six more give 5, 7, 9 and then
// 10 three times, since 11 is cut to the maximum.
TEST_F(GateTest, ChangeRateHitsAddTheRateAndClampAtTheMaximum) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, -5, 10, 2));
    world.Step();
    std::vector<float> amounts;
    auto token = g.gate->GetStateMachine().GetActiveState()->TookHit.Subscribe([&](float a) { amounts.push_back(a); });
    for (int i = 0; i < 4; ++i) g.gate->TakeDamage(7, nullptr);  // the shot's power does not matter
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 3);
    EXPECT_EQ(g.label->Text(), "+3");
    for (int i = 0; i < 6; ++i) g.gate->TakeDamage(7, nullptr);
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 10);
    // Listeners get the full rate for all ten hits, including those that no longer move the
    // coefficient.
    EXPECT_EQ(amounts, std::vector<float>(10, 2.0f));
    EXPECT_FLOAT_EQ(g.gate->GetGateData().changeAmount, 2);
    EXPECT_EQ(audio->played, std::vector<std::string>(10, "gate"));
}

TEST_F(GateTest, PowerHitsAddEachShotsPowerExactlyBeforeTheClamp) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 0, 10, 1, EGateChangeType::Power));
    world.Step();
    std::vector<float> amounts;
    auto token = g.gate->GetStateMachine().GetActiveState()->TookHit.Subscribe([&](float a) { amounts.push_back(a); });
    bool finished = false;
    // The callback runs before TakeDamage returns, so capturing a local by reference works here.
    g.gate->TakeDamage(2.5f, [&] { finished = true; });
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 2.5f);
    EXPECT_EQ(g.label->Text(), "+2.5");
    // 2.5 + 40 is 42.5, cut to 10, while listeners are still told 40.
    g.gate->TakeDamage(40, nullptr);
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 10);
    EXPECT_EQ(amounts, (std::vector<float>{2.5f, 40}));  // unclamped
    // The limit holds on both sides: 10 - 25 is -15, which is cut to -10.
    g.gate->TakeDamage(-25, nullptr);
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, -10);
    EXPECT_EQ(g.label->Text(), "-10");
}

TEST_F(GateTest, ACoefficientBeyondTheMaximumIsClampedOnFirstEnterAfterEntered) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 15, 10));
    std::vector<float> seenAtEntered;
    // The active state can be reached before the state machine has entered it. The subscription
    // has to be made now, because the first step raises Entered.
    auto token = g.gate->GetStateMachine().GetActiveState()->Entered.Subscribe(
        [&] { seenAtEntered.push_back(g.gate->GetGateData().effectCoef); });
    EXPECT_EQ(g.gate->GetStateMachine().CurrentState(), nullptr);  // nothing before the first frame
    world.Step();
    // Listeners of Entered still see 15; the cut to 10 comes after them in the same frame.
    // Swapping the two would change what they read.
    EXPECT_EQ(seenAtEntered, std::vector<float>{15});
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 10);
    EXPECT_EQ(g.label->Text(), "+10");  // the view's first frame follows the gate's
}

TEST_F(GateTest, TheMaximumsCodeDefaultHoldsTheCoefficientAtZero) {
    GateData d = Settings(EGateEffectType::Year, 4);
    // With a maximum of 0 the allowed range shrinks to the single value 0, so both the starting 4
    // and the later hit end there.
    d.maxEffectCoef = 0;
    GateParts g = MakeGate(d);
    world.Step();
    g.gate->TakeDamage(1, nullptr);
    EXPECT_EQ(g.gate->GetGateData().effectCoef, 0);
    EXPECT_EQ(g.label->Text(), "+0");
}

TEST_F(GateTest, PassingAppliesTheCoefficientToTheGatesFeature) {
    // Range and attack speed are given their starting values first, so the readings below have a
    // base to change from.
    features->RangeFeature()->SetupRange();
    features->AttackSpeedFeature()->SetAttackSpeedFromUpgradeLevel(1);
    struct Case {
        EGateEffectType type;
        float coef;
        std::function<float()> read;
        float expectedChange;
    };
    // Year and Coin pay the coefficient's size one to one. The tongue effects scale it: 50 adds
    // 0.5 to the attack speed multiplier, and 10 adds 0.66 to the range set up above.
    const std::vector<Case> cases = {
        {EGateEffectType::Year, 5, [&] { return Experience(); }, 5},
        {EGateEffectType::Coin, -7, [&] { return Currency(); }, 7},  // a negative coefficient pays too
        {EGateEffectType::Coin, 7, [&] { return Currency(); }, 7},
        {EGateEffectType::TongueRange, 10, [&] { return features->RangeFeature()->AttackRange(); }, 0.66f},
        {EGateEffectType::TongueRate, 50,
         [&] { return features->AttackSpeedFeature()->MonlingAttackSpeedMultiplier(); }, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // The cases pass one gate after another without waiting, so the previous pass would
        // otherwise block this one.
        ClearCooldown();
        GateParts g = MakeGate(Settings(c.type, c.coef));
        world.Step();
        // Values add up across the cases, as with the two Coin ones, so the change is compared and
        // not the total.
        const float before = c.read();
        Pass(g);
        EXPECT_NEAR(c.read() - before, c.expectedChange, 1e-4f);
        EXPECT_TRUE(g.gate->IsDead());
        EXPECT_FALSE(g.Object().ActiveSelf());  // the passed gate disappears
    }
}

TEST_F(GateTest, OnlyTheCharacterPassesAGate) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 5));
    world.Step();
    // This collider's object lacks the "Player" tag. The touch pays nothing, and it does not start
    // the cooldown either.
    g.gate->OnVolumeEntered(*otherCollider);
    EXPECT_FLOAT_EQ(Experience(), 0);
    EXPECT_FALSE(g.gate->IsDead());
    EXPECT_FALSE(GateCooldown::IsCooldownActive());
    EXPECT_TRUE(g.Object().ActiveSelf());
}

TEST_F(GateTest, AfterAPassNoGateReactsForOneSecond) {
    GateParts a = MakeGate(Settings(EGateEffectType::Year, 5));
    GateParts b = MakeGate(Settings(EGateEffectType::Year, 5));
    GateParts c = MakeGate(Settings(EGateEffectType::Year, 5));
    world.Step();
    Pass(a);
    EXPECT_TRUE(GateCooldown::IsCooldownActive());
    world.Step(30);  // half a second
    Pass(b);
    EXPECT_FLOAT_EQ(Experience(), 5);
    // A gate touched during the cooldown is not used up: it stays alive and visible and can be
    // passed later.
    EXPECT_FALSE(b.gate->IsDead());
    EXPECT_TRUE(b.Object().ActiveSelf());
    // 30 + 30 frames make the full second, and the cooldown is over at that point, not one frame
    // later.
    world.Step(30);  // one second after the first pass
    EXPECT_FALSE(GateCooldown::IsCooldownActive());
    Pass(c);
    EXPECT_FLOAT_EQ(Experience(), 10);
    Pass(b);  // the second pass started a fresh cooldown
    EXPECT_FLOAT_EQ(Experience(), 10);
}

TEST_F(GateTest, ACooldownRunningWhenTheSceneReloadsDoesNotBlockTheNextScenesGates) {
    GateParts a = MakeGate(Settings(EGateEffectType::Year, 5));
    world.Step();
    Pass(a);
    ASSERT_TRUE(GateCooldown::IsCooldownActive());
    // The routine host is an ordinary scene object and goes with the scene, mid-countdown.
    world.LoadScene("Next", [](engine::World&) {});
    world.Step();
    EXPECT_FALSE(GateCooldown::IsCooldownActive());
    // The old scene took the fixture's objects with it, so the pointers used below are filled in
    // again.
    features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
    numbers = world.CreateObject("HitNumbers")->AddComponent<engine::DamageNumberEffect>();
    engine::Object* runner = world.CreateObject("Runner");
    runner->SetTag("Player");
    playerCollider = runner->AddComponent<engine::BoxCollider>();
    GateParts b = MakeGate(Settings(EGateEffectType::Year, 3));
    world.Step();
    Pass(b);
    // The total is 3 and not 8: the 5 earned in the old scene went with its feature controller.
    EXPECT_FLOAT_EQ(Experience(), 3);
}

TEST_F(GateTest, AGateWithAnUnknownEffectWarnsAndPassesHarmlessly) {
    engine::ScopedLogCapture log;
    GateParts g = MakeGate(Settings(static_cast<EGateEffectType>(9), 5));
    // The warning comes while the gate is being assembled, before a step has run. Passing it later
    // logs a second, different one.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "none of the four"));
    EXPECT_EQ(g.gate->gate, nullptr);
    world.Step();
    Pass(g);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "has no effect"));
    EXPECT_FLOAT_EQ(Experience(), 0);
}

TEST_F(GateTest, AHitBeforeTheFirstFrameIsIgnoredWithAWarning) {
    engine::ScopedLogCapture log;
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 1));
    g.gate->TakeDamage(1, nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "before its first frame"));
    // The hit is dropped, not kept for later: the coefficient stays at 1 and no sound plays.
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 1);
    EXPECT_TRUE(audio->played.empty());
}

}  // namespace
}  // namespace gate_test
