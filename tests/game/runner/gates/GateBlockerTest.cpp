/*
 * Puts a blocker in front of a gate and follows hits from the gate to the blocker until it breaks.
 * While blocked, the gate stays gray, passes its hits on and gives nothing when passed; the
 * breaking hit switches it to its active state, where hits change its coefficient. Alongside, the
 * tests watch the blocker's pieces fall, partly at the hit itself and partly in later frames.
 * Tests step the world once after building the parts, so that the states have started before the
 * first hit.
 */
#include "GateFixture.h"

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace gate_test {
namespace {

// Pieces that fell, by index.
std::vector<int> Fallen(const BlockerParts& b) {
    // A piece has fallen when gravity is on and it is no longer kinematic; one of the two alone
    // does not count. The indices come out in ascending order, whatever the order of falling.
    std::vector<int> out;
    for (std::size_t i = 0; i < b.pieces.size(); ++i)
        if (b.pieces[i]->UseGravity() && !b.pieces[i]->IsKinematic()) out.push_back(static_cast<int>(i));
    return out;
}

TEST_F(GateTest, ABlockerBlocksItsGateFromTheFirstFrameAndTakesItsHits) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 2, 10, 1));
    BlockerParts b = MakeBlocker(g, 100, 4);
    world.Step();
    GateStateMachine& states = g.gate->GetStateMachine();
    EXPECT_EQ(states.CurrentState(), states.GetDeactiveState());
    EXPECT_EQ(g.view->CurrentGateColor(), EGateColor::Gray);
    EXPECT_EQ(g.renderer->SharedMaterial(), MaterialOf("GateGray"));
    EXPECT_FALSE(b.bar->GetObject().ActiveSelf());  // hidden until the first hit
    g.gate->TakeDamage(30, nullptr);
    EXPECT_FLOAT_EQ(b.blocker->GetCurrentHealth(), 70);
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 2);  // the coefficient stays
    EXPECT_TRUE(b.bar->GetObject().ActiveSelf());
    // The bar shows a share, not points: 70 of 100 is 0.7.
    EXPECT_FLOAT_EQ(b.bar->Value(), 0.7f);
    ASSERT_EQ(Numbers().size(), 1u);  // through the gate's view
    EXPECT_FLOAT_EQ(Numbers()[0].number, 30);
    EXPECT_EQ(audio->played, std::vector<std::string>{"block"});  // and no gate sound
}

TEST_F(GateTest, PassingABlockedGateAppliesNothingAndStartsNoCooldown) {
    GateParts blocked = MakeGate(Settings(EGateEffectType::Year, 5));
    MakeBlocker(blocked, 100, 2);
    GateParts free = MakeGate(Settings(EGateEffectType::Year, 4));
    world.Step();
    Pass(blocked);
    EXPECT_FLOAT_EQ(Experience(), 0);
    // The gate counts as dead after the pass although its object stays active, so IsDead alone
    // does not tell whether the effect was applied.
    EXPECT_TRUE(blocked.gate->IsDead());  // only recorded
    EXPECT_TRUE(blocked.Object().ActiveSelf());
    EXPECT_FALSE(GateCooldown::IsCooldownActive());
    // Passed straight after the blocked one: a cooldown started there would swallow this effect.
    // The result is 4 and not 9, so the blocked gate's 5 was never added.
    Pass(free);
    EXPECT_FLOAT_EQ(Experience(), 4);
}

TEST_F(GateTest, TheBreakingHitRaisesTookDamageThenDeathThenFreesTheGate) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 3, 10, 1));
    BlockerParts b = MakeBlocker(g, 50, 2);
    world.Step();
    // The three handlers share one list, so their order is tested along with their calls.
    std::vector<std::string> trace;
    auto t1 = b.blocker->TookDamage.Subscribe([&](float p) { trace.push_back("TookDamage " + std::to_string(int(p))); });
    auto t2 = b.blocker->Death.Subscribe([&] { trace.push_back("Death"); });
    auto t3 = g.gate->GetStateMachine().GetActiveState()->Entered.Subscribe(
        [&] { trace.push_back("Active " + std::to_string(static_cast<int>(g.view->CurrentGateColor()))); });
    // Ten more than the blocker's 50. The excess does not carry over to the gate, as the
    // coefficient further down goes from 3 to 4 by the next hit alone.
    g.gate->TakeDamage(60, nullptr);
    // The view colours the gate before the test's handler runs: 1 is green.
    EXPECT_EQ(trace, (std::vector<std::string>{"TookDamage 60", "Death", "Active 1"}));
    EXPECT_TRUE(b.blocker->IsDead());
    EXPECT_TRUE(b.blocker->IsTriggered());  // no more knock-back
    EXPECT_EQ(b.blocker->GetCurrentHealth(), 0);
    EXPECT_EQ(g.renderer->SharedMaterial(), MaterialOf("GateGreen"));
    EXPECT_FALSE(b.bar->GetObject().ActiveSelf());
    EXPECT_EQ(audio->played, (std::vector<std::string>{"block", "gate"}));  // the breaking hit plays both
    EXPECT_EQ(b.blocker->GetTransform().Parent(), nullptr);  // out from under its holder
    // The freed gate takes hits on its coefficient and applies it when passed.
    g.gate->TakeDamage(1, nullptr);
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 4);
    Pass(g);
    EXPECT_FLOAT_EQ(Experience(), 4);
}

TEST_F(GateTest, BreakingFreesANegativeGateInRed) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, -20, 10, 1));
    BlockerParts b = MakeBlocker(g, 10, 1);
    world.Step();
    // Exactly the blocker's health, which is enough to break it. The gate's colour then follows
    // the sign of its coefficient.
    g.gate->TakeDamage(10, nullptr);
    EXPECT_EQ(g.view->CurrentGateColor(), EGateColor::Red);
    EXPECT_EQ(g.renderer->SharedMaterial(), MaterialOf("GateRed"));
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, -10);  // clamped on entering the active state
}

TEST_F(GateTest, OneHitForAllTheHealthDropsAPieceAtOnceOneAtDeathAndTheRestFrameByFrame) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 0));
    BlockerParts b = MakeBlocker(g, 100, 4);
    world.Step();
    g.gate->TakeDamage(100, nullptr);
    // Both fall inside the TakeDamage call, before another frame runs: piece 3 for the hit, piece
    // 2 for the death.
    EXPECT_EQ(Fallen(b), (std::vector<int>{2, 3}));  // from the end of the list
    // Two of four pieces are still up, hence 0.5. The tracker falls to 0 with the last piece.
    EXPECT_FLOAT_EQ(b.view->Animator()->PercentageTracker(), 0.5f);
    world.Step();
    EXPECT_EQ(Fallen(b), (std::vector<int>{1, 2, 3}));
    world.Step();
    EXPECT_EQ(Fallen(b), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_FLOAT_EQ(b.view->Animator()->PercentageTracker(), 0);
    // Further frames find no piece left to drop, so the count must stay at the size of the list.
    world.Step(3);
    EXPECT_EQ(b.view->Animator()->BlockersDropped(), 4);
}

TEST_F(GateTest, FourQuarterHitsDropOnePieceEachAndNoneMoreAtDeath) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 0));
    BlockerParts b = MakeBlocker(g, 100, 4);
    world.Step();
    for (int hit = 1; hit <= 4; ++hit) {
        // A quarter of the health matches one of the four pieces, so the drops keep pace with the
        // damage and nothing is left over for the death to release.
        g.gate->TakeDamage(25, nullptr);
        EXPECT_EQ(static_cast<int>(Fallen(b).size()), hit);
        // Thrown back (-z) by 4 to 10, with an upward or downward sway.
        const engine::Vec3 v = b.pieces[static_cast<std::size_t>(4 - hit)]->Velocity();
        EXPECT_LE(v.z, -4.0f);
        EXPECT_GE(v.z, -10.0f);
        EXPECT_LE(std::abs(v.y), -v.z);
        world.Step();
        // Checked again after a frame, because leftover pieces fall during steps and not at the
        // hit.
        EXPECT_EQ(static_cast<int>(Fallen(b).size()), hit);
    }
    EXPECT_TRUE(b.blocker->IsDead());
    EXPECT_EQ(b.view->Animator()->BlockersDropped(), 4);
}

TEST_F(GateTest, AHitOnADeadBlockerDoesNothing) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 0));
    BlockerParts b = MakeBlocker(g, 10, 2);
    world.Step();
    g.gate->TakeDamage(10, nullptr);
    ASSERT_TRUE(b.blocker->IsDead());
    // The breaking hit has already played its sounds; without clearing them, the check for silence
    // would fail.
    audio->played.clear();
    int hits = 0;
    auto token = b.blocker->TookDamage.Subscribe([&](float) { ++hits; });
    // Goes to the blocker directly, since the freed gate now keeps its hits for itself.
    b.blocker->TakeDamage(5);
    EXPECT_EQ(hits, 0);
    EXPECT_TRUE(audio->played.empty());
    EXPECT_EQ(g.gate->GetStateMachine().CurrentState(), g.gate->GetStateMachine().GetActiveState());
}

TEST_F(GateTest, BlockerHealthStaysWithinZeroAndTheLargestIntegerRange) {
    struct Case {
        float power;
        float health;
        bool dead;
    };
    // Healing may pass the starting health, as -5 gives 105, but stops at 2147483648, the float
    // nearest to the largest 32-bit integer. NaN ends at 0 and kills, unlike an enemy's health,
    // which ignores such a hit.
    for (const Case& c : {Case{-1e10f, 2147483648.0f, false}, Case{1e10f, 0, true}, Case{-5, 105, false},
                          Case{std::numeric_limits<float>::quiet_NaN(), 0, true}}) {
        SCOPED_TRACE(c.power);
        GateParts g = MakeGate(Settings(EGateEffectType::Year, 0));
        BlockerParts b = MakeBlocker(g, 100, 2);
        world.Step();
        b.blocker->TakeDamage(c.power);
        EXPECT_EQ(b.blocker->GetCurrentHealth(), c.health);
        EXPECT_EQ(b.blocker->IsDead(), c.dead);
    }
}

TEST_F(GateTest, ABlockerWithoutPiecesBreaksWithoutDroppingAnything) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 1));
    BlockerParts b = MakeBlocker(g, 40, 0);
    world.Step();
    // Two hits, so that both a partly damaged and a broken blocker meet the empty list. The frames
    // after them give a late drop the chance to show.
    g.gate->TakeDamage(20, nullptr);
    g.gate->TakeDamage(20, nullptr);
    world.Step(2);
    EXPECT_TRUE(b.blocker->IsDead());
    EXPECT_EQ(b.view->Animator()->BlockersDropped(), 0);
    EXPECT_EQ(g.gate->GetStateMachine().CurrentState(), g.gate->GetStateMachine().GetActiveState());
}

TEST_F(GateTest, ABlockerRegistersWithItsGateSoTheGateAlwaysKnowsIt) {
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 1));
    // Checked before the blocker exists, to show that the link below is made by the blocker itself
    // while it is being set up, ahead of any step.
    ASSERT_EQ(g.gate->GetGateData().GateBlockerController(), nullptr);  // the gate's data names none
    BlockerParts b = MakeBlocker(g, 40, 1);
    EXPECT_EQ(g.gate->GetGateData().GateBlockerController(), b.blocker);
    world.Step();
    g.gate->TakeDamage(10, nullptr);
    EXPECT_FLOAT_EQ(b.blocker->GetCurrentHealth(), 30);
    EXPECT_FLOAT_EQ(g.gate->GetGateData().effectCoef, 1);
}

TEST_F(GateTest, ABlockedGateWhoseBlockerIsGoneAndABlockerWithoutItsGateWarn) {
    engine::ScopedLogCapture log;
    GateParts g = MakeGate(Settings(EGateEffectType::Year, 1));
    BlockerParts b = MakeBlocker(g, 40, 1);
    // The blocker object still exists; the gate has merely lost its reference. That its health is
    // still 40 at the end shows that the hit did not reach it by another way.
    g.gate->GetGateData().gateBlockerController.Reset();  // the blocker went without dying
    engine::Object* lone = world.CreateObject("LoneBlocker");
    // Inactive while it is put together, so the health is in place before the component starts.
    lone->SetActive(false);
    auto* orphan = lone->AddComponent<GateBlockerController>();
    orphan->SetMaxHealth(5);
    lone->SetActive(true);
    world.Step();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_gateController is not set"));
    g.gate->TakeDamage(10, nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "gateBlockerController is not set"));
    EXPECT_FLOAT_EQ(b.blocker->GetCurrentHealth(), 40);
    // The missing gate must not stop the death itself: 10 against 5 health still leaves the
    // blocker dead.
    orphan->TakeDamage(10);  // dies with no gate to free
    EXPECT_TRUE(orphan->IsDead());
}

}  // namespace
}  // namespace gate_test
