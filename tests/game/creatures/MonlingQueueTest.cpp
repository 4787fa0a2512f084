/*
 * Drives the creature queue through spawning, upgrades, attack rotation, replacement and return to
 * the pool, and checks the damage, shots and label of single creatures. Most rotation tests follow
 * one path: build the queue, start the attack routine, end the attacker's clip by hand with
 * CompleteAnimationCycle, then step the world until the next attack. That call is what moves the
 * rotation on, so without it no second attack follows. Attacks are read from the static lists of
 * TestMonling, whose last entry is the creature now attacking. Timings are compared with a
 * tolerance because the world advances in whole frames.
 */
#include <climits>

#include "CreatureFixture.h"
#include "engine/animation/Animator.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/creatures/DebugMonlingAdder.h"
#include "game/creatures/MonlingView.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/shooting/PlayerBulletController.h"
#include "game/runner/shooting/ShootingTypes.h"

namespace creature_test {
namespace {

using Tavrin::Game::Scripts::DebugMonlingAdder;
using Tavrin::Game::Scripts::Models::MonlingTagByLevel;

// The tier is the level divided by 5, plus one, held between 1 and 21: 4 gives 0 and so Tier1, 40
// gives 8 and so Tier9, 99 gives 19 and so Tier20. Levels below 0 stay on Tier1, and INT_MIN and
// INT_MAX check that the extremes do not overflow into a wrong index.
TEST(MonlingTagByLevelTest, OneTierEveryFiveLevelsKeptWithinTheTable) {
    const std::vector<std::pair<int, std::string>> cases = {
        {0, "Tier1Monling"},     {4, "Tier1Monling"},    {-4, "Tier1Monling"},   {5, "Tier2Monling"},
        {40, "Tier9Monling"},    {99, "Tier20Monling"},  {100, "Tier21Monling"}, {1000, "Tier21Monling"},
        {INT_MAX, "Tier21Monling"}, {-5, "Tier1Monling"}, {-100, "Tier1Monling"}, {INT_MIN, "Tier1Monling"}};
    for (const auto& [level, tag] : cases) EXPECT_EQ(MonlingTagByLevel::GetMonlingTagByLevel(level), tag) << level;
    // With 21 entries the last index is 20, which level 100 reaches exactly (100 / 5), so higher
    // levels have to be held there.
    EXPECT_EQ(MonlingTagByLevel::Table().size(), 21u);
}

// Level 7 lies in the second tier (7 / 5 = 1, counted from 0), so all four creatures come from the
// Tier2 template.
TEST_F(CreatureTest, FirstFrameSpawnsTheQueueAtTheUpgradeLevel) {
    MonlingQueueController& q = MakeQueue(7);
    // An assertion that ends the test, because the loop below dereferences the creature at each of
    // the four places.
    ASSERT_EQ(q.MonlingQueue().size(), 4u);
    EXPECT_EQ(Levels(q), (std::vector<int>{7, 7, 7, 7}));
    for (int i = 0; i < 4; ++i) {
        Monling* m = q.MonlingAt(i);
        EXPECT_EQ(m->PoolTag(), "Tier2Monling");
        EXPECT_FALSE(m->GetIsMonlingBoss());
        EXPECT_EQ(m->GetTransform().ParentObject(), &q.GetObject());
        // Places 0 to 2 show their model. The fourth creature is a hidden reserve that the
        // rotation pops in when an attacker has shrunk away.
        EXPECT_EQ(m->GetIsModelActive(), i < 3) << i;
    }
    // Front and back offsets of 1 each: two units between neighbours.
    EXPECT_EQ(q.MonlingAt(1)->GetTransform().LocalPosition(), engine::Vec3(0, 0, -2));
    EXPECT_EQ(q.MonlingAt(2)->GetTransform().LocalPosition(), engine::Vec3(0, 0, -4));
    // Three gaps of 2 units lie in front of index 3, which makes 6.
    EXPECT_FLOAT_EQ(q.GetOffsetsUntilIndex(3), 6);
    EXPECT_FLOAT_EQ(q.GetOffsetsUntilIndex(99), 6);  // beyond the list: the last place
    EXPECT_FALSE(q.IsOnAttackMode());
}

// The captured creature takes place 0 at its own saved level, and the upgrade level applies only
// to the three behind it. Level 40 gives Tier9 (40 / 5 = 8, counted from 0).
TEST_F(CreatureTest, CapturedFinalMonlingLeadsAtItsSavedLevelAndKeepsItThroughUpgrades) {
    // Both values are stored before the queue is built, since the queue picks its leader when it
    // spawns on its first frame.
    PlayerData::Instance().SetHasCapturedFinalMonster(true);
    PlayerData::Instance().SetCapturedFinalMonsterLevel(40);
    MonlingQueueController& q = MakeQueue(9);
    Monling* boss = q.MonlingAt(0);
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(boss->GetIsMonlingBoss());
    EXPECT_EQ(boss->GetLevel(), 40);
    EXPECT_EQ(boss->PoolTag(), "Tier9Monling");
    EXPECT_EQ(Levels(q), (std::vector<int>{40, 9, 9, 9}));

    auto* upgrades = world.FindFirst<UpgradeController>();
    ASSERT_TRUE(upgrades->InvokeTryUpgrade(EFeature::VimbleUpgrade));  // 9 -> 10: a new tier
    // The same pointer shows that the leader was not swapped for a new object, although the
    // upgrade exchanges the other three for Tier3 creatures.
    EXPECT_EQ(q.MonlingAt(0), boss);
    EXPECT_EQ(boss->GetLevel(), 40);
    EXPECT_EQ(Levels(q), (std::vector<int>{40, 10, 10, 10}));
    for (int i = 1; i < 4; ++i) EXPECT_EQ(q.MonlingAt(i)->PoolTag(), "Tier3Monling");
}

// From 9 to 10 the tier index goes from 1 to 2, so each creature is exchanged for one of the new
// template. From 10 to 11 it stays at 2, so the same objects are kept and only their level
// changes.
TEST_F(CreatureTest, CreatureUpgradeRetiersEveryFifthLevelAndRelabelsOtherwise) {
    MonlingQueueController& q = MakeQueue(9);
    std::vector<Monling*> before;
    // The old pointers are kept so that the test can see, after the exchange, that each one is
    // inactive and back under the pool object.
    for (int i = 0; i < 4; ++i) before.push_back(q.MonlingAt(i));
    auto* upgrades = world.FindFirst<UpgradeController>();

    ASSERT_TRUE(upgrades->InvokeTryUpgrade(EFeature::VimbleUpgrade));  // 10
    EXPECT_EQ(Levels(q), (std::vector<int>{10, 10, 10, 10}));
    for (int i = 0; i < 4; ++i) {
        Monling* m = q.MonlingAt(i);
        EXPECT_EQ(m->PoolTag(), "Tier3Monling");
        // A new creature takes over the exact place of the old one, for example z = -6 at index 3,
        // and also whether its model is shown.
        EXPECT_EQ(m->GetTransform().LocalPosition(), engine::Vec3(0, 0, -2.0f * i)) << i;
        EXPECT_EQ(m->GetIsModelActive(), i < 3) << i;
        EXPECT_FALSE(before[static_cast<std::size_t>(i)]->GetObject().ActiveSelf()) << "old one given back";
        EXPECT_EQ(before[static_cast<std::size_t>(i)]->GetTransform().ParentObject(),
                  &world.FindFirst<ObjectPool>()->GetObject());
    }
    std::vector<Monling*> tier3;
    for (int i = 0; i < 4; ++i) tier3.push_back(q.MonlingAt(i));
    ASSERT_TRUE(upgrades->InvokeTryUpgrade(EFeature::VimbleUpgrade));  // 11: same templates
    EXPECT_EQ(Levels(q), (std::vector<int>{11, 11, 11, 11}));
    // Unchanged pointers prove that no creature went through the pool for a level within the same
    // tier.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(q.MonlingAt(i), tier3[static_cast<std::size_t>(i)]);
}

// Levels 5, 3, 3, 7 have their lowest value at indexes 1 and 2, and the tie goes to the one nearer
// the front.
TEST_F(CreatureTest, WeakestIsTheFirstOfLowestLevelAndIndexLookupReportsAbsence) {
    MonlingQueueController& q = MakeQueue(5);
    const int levels[] = {5, 3, 3, 7};
    for (int i = 0; i < 4; ++i) q.MonlingAt(i)->SetLevel(levels[i]);
    EXPECT_EQ(q.GetWeakestMonling(), q.MonlingAt(1));
    int index = 0;
    EXPECT_TRUE(q.TryGetIndexOfMonling(q.MonlingAt(2), index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(q.TryGetIndexOfMonling(nullptr, index));
    // The index still held 2 from the lookup before, so -1 shows that a failed lookup writes its
    // result too.
    EXPECT_EQ(index, -1);
}

// At the start, a, b and c are the shown creatures from front to back and r is the hidden reserve.
TEST_F(CreatureTest, RotationMovesTheAttackerToTheBackAndThePlacesUp) {
    MonlingQueueController& q = MakeQueue(1);
    Monling* a = q.MonlingAt(0);
    Monling* b = q.MonlingAt(1);
    Monling* c = q.MonlingAt(2);
    Monling* r = q.MonlingAt(3);
    q.StartMonlingAttackRoutine();
    ASSERT_EQ(TestMonling::attacks.size(), 1u);
    EXPECT_EQ(TestMonling::attacks[0], a);
    // The list turns as soon as the attack begins, not when it ends: the attacker is already the
    // last entry while its clip still plays.
    EXPECT_EQ(q.MonlingAt(0), b);
    EXPECT_EQ(q.MonlingAt(3), a);

    a->CompleteAnimationCycle();
    // The wait is made of about 0.4 s of shrinking and 0.3 s in which the others move up and the
    // reserve pops in.
    EXPECT_NEAR(StepUntilAttack(3), 0.7, 0.06);
    EXPECT_EQ(TestMonling::attacks.back(), b);
    // The second attack has turned the list once more, so b has gone from the front to the back
    // and a has come up to index 2, where it waits as the reserve.
    EXPECT_EQ(q.MonlingAt(0), c);
    EXPECT_EQ(q.MonlingAt(1), r);
    EXPECT_EQ(q.MonlingAt(2), a);
    EXPECT_EQ(q.MonlingAt(3), b);
    EXPECT_FALSE(a->GetIsModelActive());  // shrunk away, still the hidden one
    EXPECT_TRUE(r->GetIsModelActive());   // popped in at place 2
    EXPECT_EQ(r->GetTransform().LocalScale(), engine::Vec3(1));
    // B and C moved up one place each; R popped in at the third.
    EXPECT_EQ(b->GetTransform().LocalPosition(), engine::Vec3(0, 0, 0));
    EXPECT_EQ(c->GetTransform().LocalPosition(), engine::Vec3(0, 0, -2));
    EXPECT_EQ(r->GetTransform().LocalPosition(), engine::Vec3(0, 0, -4));
}

// One timing case: the attack speed, which way the rotation waits, and how long the next attack
// should take to come.
struct WaitCase {
    float m;
    bool reserveShown;  // every place filled: a real-time wait instead of the pop-in
    double expected;    // game seconds; <0: never
};

// Joins the creature fixture with a parameter, so that each case runs in a world of its own.
class NextAttackWait : public CreatureTest, public ::testing::WithParamInterface<WaitCase> {};

TEST_P(NextAttackWait, ScalesWithTheAttackSpeed) {
    const WaitCase c = GetParam();
    MonlingQueueController& q = MakeQueue(1);
    SetAttackSpeed(c.m);
    // The hidden reserve at index 3 is replaced by a creature whose model is shown. Nothing is
    // then left to pop in, and the rotation has to take its other way of waiting.
    if (c.reserveShown) {
        auto* extra =
            world.FindFirst<ObjectPool>()->SpawnFromPool("Tier1Monling", engine::Vec3(0), engine::math::Identity());
        ASSERT_TRUE(q.ReplaceMonlingAtIndex(extra->GetComponent<Monling>(), 3));
    }
    q.StartMonlingAttackRoutine();
    ASSERT_EQ(TestMonling::multipliers.size(), 1u);
    // The attack receives the speed as it was set. The wait after it is divided by the same
    // number.
    EXPECT_EQ(TestMonling::multipliers.back(), c.m);
    TestMonling::attacks.back()->CompleteAnimationCycle();
    EXPECT_NEAR(StepUntilAttack(3), c.expected, 0.06);
}

// Both ways of waiting are run at speeds 1 and 2, and both must give 0.7 s and then half of it,
// 0.35 s. A branch that ignored the speed would fail at 2.
INSTANTIATE_TEST_SUITE_P(Creatures, NextAttackWait,
                         ::testing::Values(WaitCase{1, false, 0.7}, WaitCase{2, false, 0.35}, WaitCase{1, true, 0.7},
                                           WaitCase{2, true, 0.35}));

// Speed 0 holds the rotation at the next step it would start, and a later speed above 0 continues
// from that step. The two halves of the test pause it at two different steps.
TEST_F(CreatureTest, AtAttackSpeedZeroTheRotationPausesAndTheNextSpeedAboveZeroResumesIt) {
    MonlingQueueController& q = MakeQueue(1);
    // Paused before the shrink: the speed is 0 when the clip ends.
    SetAttackSpeed(0);
    q.StartMonlingAttackRoutine();
    Monling* a = TestMonling::attacks.back();
    a->CompleteAnimationCycle();
    StepSeconds(3);
    EXPECT_EQ(TestMonling::attacks.size(), 1u);
    EXPECT_TRUE(q.IsRotationPaused());
    // Full scale after 3 s shows that the shrink has not begun, so the pause took hold before it.
    EXPECT_EQ(a->GetTransform().LocalScale(), engine::Vec3(1));
    SetAttackSpeed(0);  // a change that stays at 0 resumes nothing
    StepSeconds(1);
    EXPECT_EQ(TestMonling::attacks.size(), 1u);
    SetAttackSpeed(1);
    EXPECT_FALSE(q.IsRotationPaused());
    // The full 0.7 s still lies ahead after the resume, because neither the shrink nor the move-up
    // had run.
    EXPECT_NEAR(StepUntilAttack(3), 0.7, 0.06);
    EXPECT_FALSE(a->GetIsModelActive());

    // Paused before the queue moves up: the speed drops to 0 during the shrink, which ends as made.
    TestMonling::attacks.back()->CompleteAnimationCycle();
    // This is 0.1 s into a shrink of about 0.4 s, so the speed change below meets a running tween.
    // It still ends within the 3 s, and only the step after it is held back.
    StepSeconds(0.1);
    SetAttackSpeed(0);
    StepSeconds(3);
    EXPECT_EQ(TestMonling::attacks.size(), 2u);
    EXPECT_TRUE(q.IsRotationPaused());
    SetAttackSpeed(2);
    // Only the 0.3 s of the second step are left, and speed 2 halves them to 0.15 s.
    EXPECT_NEAR(StepUntilAttack(3), 0.15, 0.04);  // the move-up and pop-in at twice the speed
    // One chain: the next cycle takes its usual time.
    TestMonling::attacks.back()->CompleteAnimationCycle();
    EXPECT_NEAR(StepUntilAttack(3), 0.35, 0.06);
    // One attack at the start, one after each of the two resumes and one from the last cycle. A
    // resume that started a second chain would add more.
    EXPECT_EQ(TestMonling::attacks.size(), 4u);
}

// When no creature has to pop in, the pause after the shrink is measured on the real clock, so
// slowing the game down does not stretch it.
TEST_F(CreatureTest, WaitWithEveryPlaceFilledRunsInRealTime) {
    MonlingQueueController& q = MakeQueue(1);
    auto* extra =
        world.FindFirst<ObjectPool>()->SpawnFromPool("Tier1Monling", engine::Vec3(0), engine::math::Identity());
    ASSERT_TRUE(q.ReplaceMonlingAtIndex(extra->GetComponent<Monling>(), 3));
    q.StartMonlingAttackRoutine();
    TestMonling::attacks.back()->CompleteAnimationCycle();
    // The shrink takes about 0.4 s, so this ends just inside the wait. The time scale may only
    // drop now, or it would slow the shrink as well.
    StepSeconds(0.45);  // the shrink (game time)
    world.GetTime().SetTimeScale(0.25f);
    // From here the real clock counts. At a time scale of 0.25 a wait of 0.3 s in game time would
    // take about 1.2 s, far outside the tolerance. The limit of 2 s in the loop ends it if no
    // attack comes.
    const double start = world.GetTime().RealTime();
    while (TestMonling::attacks.size() == 1 && world.GetTime().RealTime() - start < 2) world.Step();
    EXPECT_NEAR(world.GetTime().RealTime() - start, 0.3, 0.06);
}

TEST_F(CreatureTest, StartingTwiceRunsOneChain) {
    MonlingQueueController& q = MakeQueue(1);
    q.StartMonlingAttackRoutine();
    // The second start meets a cycle that is already running and must add nothing. Two chains
    // would show as two attacks at once.
    q.StartMonlingAttackRoutine();
    ASSERT_EQ(TestMonling::attacks.size(), 1u);
    TestMonling::attacks.back()->CompleteAnimationCycle();
    // Long enough for two waits of 0.7 s, yet only one more attack comes, because the second
    // attacker's clip is not ended here.
    StepSeconds(1.5);
    EXPECT_EQ(TestMonling::attacks.size(), 2u);
}

// Turning the mode off does not cut the cycle short: the attacker still shrinks and the reserve
// still pops in, so the queue is complete again. Only the next attack is left out.
TEST_F(CreatureTest, AttackModeOffLetsTheCycleFinishAndAStartResumesFromTheFront) {
    MonlingQueueController& q = MakeQueue(1);
    Monling* a = q.MonlingAt(0);
    Monling* r = q.MonlingAt(3);
    q.StartMonlingAttackRoutine();
    q.SetIsOnAttackMode(false);
    a->CompleteAnimationCycle();
    StepSeconds(2);
    EXPECT_EQ(TestMonling::attacks.size(), 1u);
    EXPECT_FALSE(a->GetIsModelActive());
    EXPECT_TRUE(r->GetIsModelActive());
    EXPECT_FALSE(q.IsCycleRunning());
    // Read after the turn, so this is the creature that stood second at the start. The new start
    // must go on with it instead of the first attacker.
    Monling* front = q.MonlingAt(0);
    q.StartMonlingAttackRoutine();
    ASSERT_EQ(TestMonling::attacks.size(), 2u);
    EXPECT_EQ(TestMonling::attacks.back(), front);
}

TEST_F(CreatureTest, AttackModeOffAndOnDuringACycleKeepsOneChain) {
    MonlingQueueController& q = MakeQueue(1);
    q.StartMonlingAttackRoutine();
    q.SetIsOnAttackMode(false);
    // The mode is back on before the clip has ended, so the cycle started first has to go on to
    // the next attack by itself.
    q.StartMonlingAttackRoutine();
    EXPECT_EQ(TestMonling::attacks.size(), 1u) << "the running cycle carries on instead of a second chain";
    TestMonling::attacks.back()->CompleteAnimationCycle();
    StepSeconds(1);
    ASSERT_EQ(TestMonling::attacks.size(), 2u);
    TestMonling::attacks.back()->CompleteAnimationCycle();
    StepSeconds(1);
    // One attack per ended clip: the start and two completions give three. A second chain would
    // have added its own.
    EXPECT_EQ(TestMonling::attacks.size(), 3u);
}

// The queue object itself moves by the largest side offset among its creatures, here 1.2 from
// index 2, while the creatures keep their places inside it.
TEST_F(CreatureTest, QueueShiftsSidewaysByTheLargestSideOffset) {
    MonlingQueueController& q = MakeQueue(1);
    const float sides[] = {0, 0.5f, 1.2f, 0};
    for (int i = 0; i < 4; ++i) {
        // The offsets are copied, changed and set as a whole, so the front and back values stay as
        // they were.
        auto o = q.MonlingAt(i)->GetOffsets();
        o.sideOffset = sides[i];
        q.MonlingAt(i)->SetOffsets(o);
    }
    q.HandlePositionWithPlayer();
    // The shift is animated, so the position is read only after it has had time to end.
    StepSeconds(0.35);
    EXPECT_FLOAT_EQ(q.GetTransform().LocalPosition().x, 1.2f);
    for (int i = 0; i < 4; ++i) {
        auto o = q.MonlingAt(i)->GetOffsets();
        o.sideOffset = -1;
        q.MonlingAt(i)->SetOffsets(o);
    }
    q.HandlePositionWithPlayer();
    StepSeconds(0.35);
    // With -1 for all four the largest value is negative and the result is 0: the shift starts
    // from 0 and does not go the other way.
    EXPECT_FLOAT_EQ(q.GetTransform().LocalPosition().x, 0);
}

TEST_F(CreatureTest, ReplacingAtAnIndexGivesTheOldOneBackAndShowsTheNewOneRunning) {
    MonlingQueueController& q = MakeQueue(1);
    ObjectPool& pool = *world.FindFirst<ObjectPool>();
    Monling* old = q.MonlingAt(1);
    auto* fresh = pool.SpawnFromPool("Tier5Monling", engine::Vec3(3, 0, 3), engine::math::Identity())
                      ->GetComponent<Monling>();
    fresh->SetLevel(20);
    // Hidden first, so that a shown model further down can only come from the replacement.
    fresh->SetModelActive(false);
    const auto before = Levels(q);
    // Index 4 is one past the end of a queue of four. A refused index must leave both the queue
    // and the offered creature as they were, down to its position in the world.
    for (int bad : {-1, 4, 100}) EXPECT_FALSE(q.ReplaceMonlingAtIndex(fresh, bad)) << bad;
    EXPECT_EQ(Levels(q), before);
    EXPECT_EQ(fresh->GetTransform().Position(), engine::Vec3(3, 0, 3));

    ASSERT_TRUE(q.ReplaceMonlingAtIndex(fresh, 1));
    EXPECT_EQ(q.MonlingAt(1), fresh);
    EXPECT_EQ(fresh->GetTransform().ParentObject(), &q.GetObject());
    EXPECT_EQ(fresh->GetTransform().LocalPosition(), engine::Vec3(0, 0, -2));
    EXPECT_TRUE(fresh->GetIsModelActive());
    EXPECT_FALSE(old->GetObject().ActiveSelf());
    EXPECT_EQ(old->GetTransform().ParentObject(), &pool.GetObject());
    // The levels are now 1, 20, 1, 1, so the weakest is the first of the three left at 1.
    EXPECT_EQ(q.GetWeakestMonling(), q.MonlingAt(0));
}

// The shrink belongs to a creature that leaves in the middle of it. The rotation must not keep
// working on that object, which the pool may hand out again, and must not get stuck waiting for it
// either.
TEST_F(CreatureTest, ACreatureReplacedWhileItShrinksGoesBackStillAndTheRotationGoesOn) {
    MonlingQueueController& q = MakeQueue(1);
    ObjectPool& pool = *world.FindFirst<ObjectPool>();
    q.StartMonlingAttackRoutine();
    Monling* attacker = TestMonling::attacks.back();
    attacker->CompleteAnimationCycle();
    StepSeconds(0.2);  // mid-shrink
    // Makes sure the replacement really comes during the shrink. At full scale the test would
    // prove nothing.
    ASSERT_LT(attacker->GetTransform().LocalScale().x, 0.9f);
    auto* fresh = pool.SpawnFromPool("Tier1Monling", engine::Vec3(0), engine::math::Identity())->GetComponent<Monling>();
    ASSERT_TRUE(q.ReplaceMonlingAtIndex(fresh, 3));  // the attacker's entry, at the back

    EXPECT_FALSE(attacker->GetObject().ActiveSelf());
    // A tween left running would go on changing the scale of an object that is now in the pool.
    EXPECT_FALSE(engine::Tweens::IsTweening(&attacker->GetTransform()));
    // Taken at the moment of return and compared again after the next attack, to show that nothing
    // wrote to it in between.
    const engine::Vec3 givenBackAt = attacker->GetTransform().LocalScale();
    EXPECT_FALSE(fresh->GetIsModelActive());  // it takes the place of one going away
    // About 0.2 s of the 0.4 s shrink remain, and 0.3 s for the move-up follow, which makes 0.5 s.
    EXPECT_NEAR(StepUntilAttack(2), 0.5, 0.06);  // the rest of the shrink, then the pop-in
    EXPECT_EQ(attacker->GetTransform().LocalScale(), givenBackAt);
    EXPECT_EQ(TestMonling::attacks.size(), 2u);
    // Hidden where the shrunk attacker would be, next to pop in, at full size.
    EXPECT_EQ(q.MonlingAt(2), fresh);
    EXPECT_EQ(fresh->GetTransform().LocalScale(), engine::Vec3(1));
}

TEST_F(CreatureTest, DebugOptionPutsACreatureOfAnyLevelIntoAPlace) {
    MonlingQueueController& q = MakeQueue(3);
    {
        // A queue that is not the character's own is never filled.
        engine::ScopedLogCapture log;
        EXPECT_FALSE(DebugMonlingAdder::AddMonling(world, 0, 2));
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "the character has no creature queue"));
    }
    // The adder looks up the queue through the player character, so the same call that was refused
    // above works once the two are linked.
    world.FindWithTag("Player")->AddComponent<PlayerController>()->SetMonlingQueue(&q);
    EXPECT_TRUE(DebugMonlingAdder::AddMonling(world, 0, 2));
    // Level 0 is kept as given, not raised to the upgrade level 3 of its neighbours.
    EXPECT_EQ(q.MonlingAt(2)->GetLevel(), 0);
    EXPECT_EQ(Levels(q), (std::vector<int>{3, 3, 0, 3}));

    engine::ScopedLogCapture log;
    const std::size_t before = TestMonling::attacks.size();
    EXPECT_FALSE(DebugMonlingAdder::AddMonling(world, 8, 9));  // no such place
    EXPECT_FALSE(DebugMonlingAdder::AddMonling(world, 8, -1));
    EXPECT_EQ(Levels(q), (std::vector<int>{3, 3, 0, 3}));
    EXPECT_EQ(TestMonling::attacks.size(), before);
    // No creature was taken out for a refused place.
    for (engine::Object* o : world.FindFirst<ObjectPool>()->GetTransform().Children())
        if (auto* m = o->GetComponent<Monling>(); m && m->GetLevel() == 8) {
            EXPECT_FALSE(o->ActiveSelf());
        }
    // A level below 0 gets the first tier's template.
    EXPECT_TRUE(DebugMonlingAdder::AddMonling(world, -5, 0));
    // Only the choice of template is held at the first tier. The creature itself keeps the level
    // -5.
    EXPECT_EQ(Levels(q), (std::vector<int>{-5, 3, 0, 3}));
}

// The queue is switched off during a shrink, the moment when one creature is smaller than the rest
// and a step of the rotation is still pending.
TEST_F(CreatureTest, DisablingGivesEveryCreatureBackToThePool) {
    MonlingQueueController& q = MakeQueue(1);
    std::vector<Monling*> all;
    for (int i = 0; i < 4; ++i) all.push_back(q.MonlingAt(i));
    q.StartMonlingAttackRoutine();
    TestMonling::attacks.back()->CompleteAnimationCycle();
    world.Step();  // mid-shrink
    ObjectPool& pool = *world.FindFirst<ObjectPool>();
    // Counted while the four creatures are out, so that the growth by 4 at the end stands for
    // exactly those.
    const std::size_t inRotation = pool.QueueSize("Tier1Monling");
    q.GetObject().SetActive(false);
    for (Monling* m : all) {
        EXPECT_FALSE(m->GetObject().ActiveSelf());
        EXPECT_EQ(m->GetTransform().ParentObject(), &pool.GetObject());
        // This includes the creature stopped in the middle of its shrink. Without the reset the
        // pool would hand it out again at a reduced size.
        EXPECT_EQ(m->GetTransform().LocalScale(), engine::Vec3(1));
    }
    EXPECT_TRUE(q.MonlingQueue().empty());
    StepSeconds(1);  // the stopped rotation touches nothing
    EXPECT_EQ(TestMonling::attacks.size(), 1u);
    // Back in their tag's rotation, so the pool hands them out again.
    EXPECT_EQ(pool.QueueSize("Tier1Monling"), inRotation + 4);
}

TEST_F(CreatureTest, ShotsCarryTheCreatureDamageTheRangeAndItsColour) {
    // A bullet template in the pool; the creatures' damage is the upgrade coefficient at their level.
    RegisterEffectTypes();
    RegisterShootingTypes();
    engine::Object* bulletTemplate = world.CreateObject("Bullet");
    bulletTemplate->AddComponent<PlayerBulletController>();
    bulletTemplate->SetActive(false);
    MakePool({{"PlayerBullet", bulletTemplate}});
    MakeUpgrades(4);
    features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
    auto* q = world.CreateObject("Queue")->AddComponent<MonlingQueueController>();
    // Pool, upgrades and feature values are all in the world before this step, on which the queue
    // spawns its creatures.
    world.Step();
    features->LevelBehaviour_OnStarted();  // the run's range
    Monling* m = q->MonlingAt(0);
    // Damage grows by 10 per level here, so level 4 gives 40, and the bullet must carry the same
    // number as its power.
    EXPECT_FLOAT_EQ(m->GetAttackDamage(), 40);
    m->FireProjectile();
    PlayerBulletController* bullet = nullptr;
    for (auto* b : world.FindAll<PlayerBulletController>()) bullet = b;
    ASSERT_NE(bullet, nullptr);
    EXPECT_FLOAT_EQ(bullet->Power(), 40);
    EXPECT_FLOAT_EQ(bullet->MaxTravelDistance(), features->RangeFeature()->AttackRange());
    EXPECT_EQ(bullet->ParticleName(), "Blue");
    // The shot starts one unit above the creature's position and half a unit ahead of it.
    EXPECT_EQ(bullet->GetTransform().Position(), m->GetTransform().Position() + engine::Vec3(0, 1, 0.5f));
}

TEST_F(CreatureTest, DamageIsZeroWithoutFeatureValues) {
    MakePool();
    MakeUpgrades(4);
    auto* q = world.CreateObject("Queue")->AddComponent<MonlingQueueController>();
    world.Step();
    // With no feature values to read, damage falls back to 0 while the attack speed falls back to
    // 1, so the rotation would keep its normal pace and not pause as it does at 0.
    EXPECT_FLOAT_EQ(q->MonlingAt(0)->GetAttackDamage(), 0);
    EXPECT_FLOAT_EQ(q->AttackSpeedMultiplier(), 1);
}

TEST_F(CreatureTest, DamageLabelFollowsLevelAndModel) {
    MakeUpgrades(2);
    features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
    engine::Object* o = world.CreateObject("Monling");
    auto* monling = o->AddComponent<Tavrin::Game::Scripts::MonlingBehavior>();
    monling->SetMonlingModel(world.CreateObject("Model", o));
    auto* label = world.CreateObject("Label", o)->AddComponent<engine::Label>();
    // The object is off while the view gets its creature and its label, so both are set by the
    // time it is switched on.
    o->SetActive(false);
    auto* view = o->AddComponent<Tavrin::Game::Scripts::MonlingView>();
    view->SetTargetMonling(monling);
    view->SetDamageText(label);
    o->SetActive(true);
    world.Step();
    EXPECT_EQ(label->Text(), "10.0");
    monling->SetLevel(3);
    // No step lies between the new level and this check: the label follows the change itself and
    // does not wait for a frame. At 10 damage per level, level 3 reads 30.0.
    EXPECT_EQ(label->Text(), "30.0");
    monling->SetModelActive(false);
    EXPECT_FALSE(label->GetObject().ActiveSelf());
    monling->SetModelActive(true);
    EXPECT_TRUE(label->GetObject().ActiveSelf());
    monling->CompleteAnimationCycle();  // ends with "model hidden" for the label
    EXPECT_FALSE(label->GetObject().ActiveSelf());
}

TEST_F(CreatureTest, AttackAnimationGetsTheSpeedPlusOneAndTheTrigger) {
    // A controller with just the three parameters the creature sets and a single state, so nothing
    // but the calls below changes their values.
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->name = "MonlingAnimator";
    controller->parameters = {{"IsRunning", engine::AnimatorParameterType::Bool},
                              {"AttackSpeed", engine::AnimatorParameterType::Float},
                              {"Attack", engine::AnimatorParameterType::Trigger}};
    controller->states.push_back({"Idle"});
    engine::Object* o = world.CreateObject("Monling");
    auto* animator = o->AddComponent<engine::Animator>();
    animator->SetController(controller);
    auto* monling = o->AddComponent<Tavrin::Game::Scripts::MonlingBehavior>();
    monling->SetMonlingAnimator(animator);
    monling->Attack(1.5f);
    // The animator gets the attack speed plus one: 1.5 becomes 2.5.
    EXPECT_FLOAT_EQ(animator->GetFloat("AttackSpeed"), 2.5f);
    // The world has not been stepped since the attack, so the trigger is still set and can be read
    // like a bool.
    EXPECT_TRUE(animator->GetBool("Attack"));
    monling->SetIsRunning(true);
    EXPECT_TRUE(animator->GetBool("IsRunning"));
}

}  // namespace
}  // namespace creature_test
