/*
 * Exercises the swap that runs when the player passes a gate: collected Catchorbs, strongest
 * first, replace the weakest creatures in the player's queue. Build sets up the player, the gate
 * and its trigger, PassGate starts the swap, and stepping the world lets the flights, the delayed
 * appearance and the return of old creatures to the pool play out. A swap has two moments that the
 * tests keep apart: the new creature takes its queue place at once, but its model appears later.
 * Further tests change the queue, the pool or the objects while a swap is under way.
 */
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/creatures/SectionGateController.h"
#include "game/creatures/SectionGateSingle.h"
#include "tests/game/capture/CaptureFixture.h"

namespace capture_test {
namespace {

// The character with a queue of four level-5 creatures and a gate holding Catchorbs of the
// given creature levels, in landing order.
class SwapTest : public CaptureTest {
protected:
    // Call this once and before PassGate. The Step lets the gate and trigger start before the
    // first Catchorb is added, and each Catchorb is made inactive before the gate receives it.
    // Tags in leftOutTags get no pool, so creatures of that kind cannot be supplied.
    void Build(const std::vector<int>& collected, const std::vector<std::string>& leftOutTags = {}) {
        MakePlayer(5, leftOutTags);
        engine::Object* o = world.CreateObject("Gate");
        gate = o->AddComponent<SectionGateController>();
        trigger = world.CreateObject("GateTrigger")->AddComponent<SectionGateSingle>();
        gate->SetSingleGate(trigger);
        world.Step();
        for (int level : collected) {
            CollectableCatchorbBehavior* orb = CatchorbOfMonlingLevel(level, {-4, 1, 30});
            orb->SetIsActive(false);
            orbs.push_back(orb);
            gate->AddBall(orb);
        }
        for (int i = 0; i < 4; ++i) before.emplace_back(queue->MonlingAt(i));
    }
    void PassGate() { trigger->OnVolumeEntered(*playerCollider); }
    // A swapped Catchorb is moved under the queue object when its flight starts and stays there
    // after it is put away, so this holds both during and after the swap.
    bool InQueue(const CollectableCatchorbBehavior* orb) const {
        return orb->GetTransform().ParentObject() == &queue->GetObject();
    }
    // A Catchorb that is not swapped in shrinks to a hundredth of its size, not to zero, and stays
    // active in its socket.
    static bool Shrunk(const CollectableCatchorbBehavior* orb) {
        return engine::math::NearlyEqual(orb->GetTransform().LocalScale(), engine::Vec3(0.01f));
    }

    SectionGateController* gate = nullptr;
    SectionGateSingle* trigger = nullptr;
    std::vector<CollectableCatchorbBehavior*> orbs;
    // The creatures that held the places before the swap. These are Refs because one test destroys
    // some of them and then looks at the rest.
    std::vector<engine::Ref<Monling>> before;
};

struct SwapCase {
    const char* name;
    std::vector<int> collected;
    int firstSwapped;  // the Catchorb that flies in at once; -1: none
    // The test also reads from this which places were replaced: a value other than 5 means a new
    // creature. A case that swapped in a level 5 could not be expressed.
    std::vector<int> queueAfter;
    // One entry per Catchorb in landing order, like collected, not in order of strength.
    std::vector<bool> shrunk;
};

class Swaps : public SwapTest, public ::testing::WithParamInterface<SwapCase> {};

// With 3, 20 and 10 against four fives, 20 takes place 0, 10 takes place 1 as the first five still
// left, and 3 beats nothing and shrinks.
TEST_P(Swaps, StrongestFirstEachInPlaceOfTheWeakestItBeats) {
    const SwapCase& c = GetParam();
    Build(c.collected);
    PassGate();
    // No Step has run yet, so at most the first swap can have started. With firstSwapped at -1 no
    // index matches and nothing may have moved.
    for (int i = 0; i < static_cast<int>(orbs.size()); ++i)
        EXPECT_EQ(InQueue(orbs[static_cast<std::size_t>(i)]), i == c.firstSwapped) << i;

    // Swaps start 0.1 s apart and a new creature shows 0.3 s after its swap starts, so one second
    // is enough for every case.
    StepSeconds(1);
    EXPECT_EQ(QueueLevels(), c.queueAfter);
    for (std::size_t i = 0; i < orbs.size(); ++i) {
        EXPECT_EQ(Shrunk(orbs[i]), c.shrunk[i]) << i;
        // Swapped ones are put away; the others stay in their sockets.
        EXPECT_EQ(orbs[i]->GetObject().ActiveSelf(), !InQueue(orbs[i])) << i;
    }
    for (int i = 0; i < 4; ++i) {
        const bool replaced = c.queueAfter[static_cast<std::size_t>(i)] != 5;
        Monling* now = queue->MonlingAt(i);
        ASSERT_NE(now, nullptr);
        EXPECT_EQ(now == before[static_cast<std::size_t>(i)].Get(), !replaced) << i;
        if (!replaced) continue;
        EXPECT_TRUE(now->GetIsModelActive()) << i;
        EXPECT_EQ(now->GetTransform().ParentObject(), &queue->GetObject());
        EXPECT_TRUE(engine::math::NearlyEqual(now->GetTransform().LocalPosition(), queue->SlotPosition(i)));
        Monling* old = before[static_cast<std::size_t>(i)].Get();
        EXPECT_FALSE(old->GetObject().ActiveSelf());
        // The replaced creature goes back to the pool, inactive and at full size, so that its next
        // user does not receive a shrunken one.
        EXPECT_EQ(old->GetTransform().ParentObject(), &pool->GetObject());
        EXPECT_EQ(old->GetTransform().LocalScale(), engine::Vec3(1)) << "given back at full size";
    }
}

// In the second case 6 replaces another 5 and not the 8 just swapped in. In the third, 5 against 5
// does not count as beating, so an equal level changes nothing.
INSTANTIATE_TEST_SUITE_P(
    Gates, Swaps,
    ::testing::Values(SwapCase{"StrongestFirstWeakestShrinks", {3, 20, 10}, 1, {20, 10, 5, 5}, {true, false, false}},
                      SwapCase{"OneAfterTheOther", {8, 6}, 0, {8, 6, 5, 5}, {false, false}},
                      SwapCase{"NoneBeatsTheWeakest", {3, 5}, -1, {5, 5, 5, 5}, {true, true}},
                      SwapCase{"EqualLevelsInLandingOrder", {9, 9}, 0, {9, 9, 5, 5}, {false, false}}),
    [](const auto& info) { return std::string(info.param.name); });

// Level 0 must count as a candidate: a search for the strongest that began at 0 and asked for more
// would pass it over. The weakest stands at place 1, so the place is chosen by level and not by
// position.
TEST_F(SwapTest, ACatchorbBelowZeroButAboveANegativeWeakestIsSwappedIn) {
    Build({0});
    SetQueueLevels({5, -5, 5, 5});  // only the debug options make such a level
    PassGate();
    StepSeconds(1);
    EXPECT_EQ(QueueLevels(), (std::vector<int>{5, 0, 5, 5}));
    EXPECT_FALSE(orbs[0]->GetObject().ActiveSelf());
}

TEST_F(SwapTest, NewCreatureTakesThePlaceAtOnceAndShowsAfterTheDelayInRealTime) {
    Build({20, 10});
    // At half speed game time and real time differ, which shows which clock each delay uses.
    world.GetTime().SetTimeScale(0.5f);
    PassGate();
    Monling* fresh = queue->MonlingAt(0);
    ASSERT_NE(fresh, before[0].Get());
    EXPECT_EQ(fresh->GetLevel(), 20);
    EXPECT_FALSE(fresh->GetIsModelActive());
    // The old creature stays active until the new one is ready to show, so the place does not look
    // empty meanwhile.
    EXPECT_TRUE(before[0]->GetObject().ActiveSelf());

    // The next pass waits 0.1 s of game time: 0.2 s of real time here.
    const double start = world.GetTime().RealTime();
    while (!InQueue(orbs[1]) && world.GetTime().RealTime() - start < 1) world.Step();
    EXPECT_NEAR(world.GetTime().RealTime() - start, 0.2, 0.03);
    while (!fresh->GetIsModelActive() && world.GetTime().RealTime() - start < 1) world.Step();
    // Measured from the same start as the wait above. A delay of 0.3 s in game time would have
    // taken 0.6 s here.
    EXPECT_NEAR(world.GetTime().RealTime() - start, 0.3, 0.03);
    EXPECT_FALSE(orbs[0]->GetObject().ActiveSelf());
    EXPECT_FALSE(before[0]->GetObject().ActiveSelf());
}

TEST_F(SwapTest, ACreatureSwappedInDuringTheAttacksJoinsTheRotationWhenShown) {
    Build({20});
    // Waiting far up the track, as on the belt: a creature moved in the wrong space would show far off.
    orbs[0]->GetTransform().SetPosition({-6, 0, 48});
    queue->StartMonlingAttackRoutine();
    std::size_t seen = 0;
    bool freshAttacked = false;
    engine::Ref<Monling> fresh;
    const double start = world.GetTime().GameTime();
    bool passed = false;
    // Attacks start at 0, 0.7, 1.4, 2.1, 2.8 and 3.5 s, which makes the six expected below. A
    // second chain started by the swap would give more.
    while (world.GetTime().GameTime() - start < 4) {
        // Just before the second attack, so the new creature is due in the front place.
        if (!passed && world.GetTime().GameTime() - start >= 0.65) {
            PassGate();
            fresh = queue->MonlingAt(0);
            ASSERT_EQ(fresh->GetLevel(), 20);
            passed = true;
        }
        // New attacks are handled in the frame they appear, and seen makes sure that each is
        // completed once.
        while (seen < NotedMonling::attacks.size()) {
            Monling* attacker = NotedMonling::attacks[seen++];
            SCOPED_TRACE(seen);
            EXPECT_TRUE(attacker->GetIsModelActive()) << "attacks unseen";
            EXPECT_EQ(attacker->GetTransform().ParentObject(), &queue->GetObject());
            freshAttacked = freshAttacked || attacker == fresh.Get();
            attacker->CompleteAnimationCycle();  // a clip that ends at once
        }
        // Checked in every frame once the creature is under the queue: its local position must lie
        // on the line of places, from z 0 back to -6. The Catchorb's world z of 48 used as a local
        // value would fall far outside.
        if (fresh && fresh->GetTransform().ParentObject() == &queue->GetObject()) {
            const engine::Vec3 at = fresh->GetTransform().LocalPosition();
            EXPECT_TRUE(at.z <= 0.01f && at.z >= -6.01f && std::abs(at.x) < 0.01f) << at.z;
        }
        world.Step();
    }
    EXPECT_TRUE(freshAttacked);
    // One chain: an attack every 0.7 s.
    EXPECT_EQ(NotedMonling::attacks.size(), 6u);

    // No new attack may follow, but those already begun still have to be completed before the
    // queue can come to rest in its places.
    queue->SetIsOnAttackMode(false);
    while (seen < NotedMonling::attacks.size()) NotedMonling::attacks[seen++]->CompleteAnimationCycle();
    StepSeconds(2);
    const std::vector<int> levels = QueueLevels();
    // The rotation moved the new creature about without losing or doubling it.
    EXPECT_EQ(std::count(levels.begin(), levels.end(), 20), 1);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        Monling* m = queue->MonlingAt(i);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m, queue->MonlingQueue()[static_cast<std::size_t>(i)].Get());
        EXPECT_EQ(m->GetTransform().ParentObject(), &queue->GetObject());
        // Three creatures stand visible and the fourth is the hidden reserve, so scale and
        // position are compared for the first three.
        EXPECT_EQ(m->GetIsModelActive(), i < 3);
        if (i < 3) {
            EXPECT_EQ(m->GetTransform().LocalScale(), engine::Vec3(1));
            EXPECT_TRUE(engine::math::NearlyEqual(m->GetTransform().LocalPosition(), queue->SlotPosition(i)));
        }
    }
}

TEST_F(SwapTest, MissingPoolTagSkipsThatSwapAndTheRestGoOn) {
    Build({20, 10}, {"Tier5Monling"});  // creature level 20 is a "Tier5Monling"
    engine::ScopedLogCapture log;
    PassGate();
    StepSeconds(1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "that swap is skipped"));
    // The skipped 20 uses up no place: the 10 goes to place 0, where the 20 would have gone. The
    // 20 is then treated like any Catchorb that was not swapped.
    EXPECT_EQ(QueueLevels(), (std::vector<int>{10, 5, 5, 5}));
    EXPECT_TRUE(Shrunk(orbs[0]));
    EXPECT_TRUE(orbs[0]->GetObject().ActiveSelf());
    EXPECT_FALSE(orbs[1]->GetObject().ActiveSelf());
}

TEST_F(SwapTest, PiecesDestroyedDuringTheSwapAreSkipped) {
    Build({30, 20, 10, 8});
    orbs[3]->GetObject().Destroy();  // gone before the gate: never offered
    // The Step lets the destruction take effect before the gate looks at its Catchorbs.
    world.Step();
    PassGate();
    // The first Catchorb and the creature it replaces go while it is in the air.
    orbs[0]->GetObject().Destroy();
    before[0]->GetObject().Destroy();
    // At 0.15 s the second swap, due at 0.1 s, has begun, while its creature is still hidden.
    StepSeconds(0.15);
    // The second swap's new creature goes before it shows.
    Monling* second = queue->MonlingAt(1);
    ASSERT_EQ(second->GetLevel(), 20);
    second->GetObject().Destroy();
    StepSeconds(1);
    EXPECT_EQ(queue->MonlingAt(0)->GetLevel(), 30);
    EXPECT_TRUE(queue->MonlingAt(0)->GetIsModelActive());
    // A place whose creature was destroyed stays empty; the 10 goes on to place 2 and does not
    // fill the gap.
    EXPECT_EQ(queue->MonlingAt(1), nullptr);
    EXPECT_EQ(queue->MonlingAt(2)->GetLevel(), 10);
    EXPECT_FALSE(before[1]->GetObject().ActiveSelf());  // replaced all the same
}

TEST_F(SwapTest, QueueDestroyedDuringTheSwapEndsIt) {
    Build({20, 10, 3});
    PassGate();
    Monling* fresh = queue->MonlingAt(0);
    // A Ref can be tested after the queue has gone, which tells a creature returned to the pool
    // from one destroyed along with the player.
    engine::Ref<Monling> freshRef(fresh);
    player->GetObject().Destroy();
    engine::ScopedLogCapture log;
    StepSeconds(1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "the creature queue is gone"));
    // The new creature of the first swap goes back to the pool instead of standing alone.
    ASSERT_TRUE(freshRef);
    EXPECT_FALSE(freshRef->GetObject().ActiveSelf());
    // Catchorbs left over are still shrunk when the swap ends early.
    EXPECT_TRUE(Shrunk(orbs[2]));
}

}  // namespace
}  // namespace capture_test
