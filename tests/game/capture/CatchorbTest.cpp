/*
 * Checks how a Catchorb turns hits into levels, when contact with the character captures it, and
 * how its view, its lock and the creature shown inside follow along. Hits lower the damage
 * remaining to the next level, and what is left over carries on to the following one. Level and
 * progress together give the creature level that contact compares with the queue: (level - 1) * 5
 * plus progress * 5 rounded down. Level, damage and activity events arrive within the call that
 * causes them; starting objects, moves and tweens need the world to step.
 */
#include <string>
#include <vector>

#include "engine/render/DamageNumberEffect.h"
#include "engine/render/DamageNumbers.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/SceneLoader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/creatures/CatchOrbLockView.h"
#include "game/creatures/CatchorbLockBehavior.h"
#include "game/creatures/CollectableCatchorbView.h"
#include "game/creatures/CollectableCatchorbWithMonling.h"
#include "tests/game/capture/CaptureFixture.h"

namespace capture_test {
namespace {

using Tavrin::Game::Scripts::CatchorbLockBehavior;
using Tavrin::Game::Scripts::CatchOrbLockView;
using Tavrin::Game::Scripts::CollectableCatchorbView;
using Tavrin::Game::Scripts::CollectableCatchorbWithMonling;

// The events of one Catchorb, in order.
struct Trace {
    // The callbacks hold this, so a Trace has to stay where it was built: a copy or move would
    // leave them writing to the old one.
    explicit Trace(CollectableCatchorbBehavior& c) {
        tokens.push_back(c.ChangedLevel.Subscribe([this] { lines.push_back("level"); }));
        tokens.push_back(c.TookDamage.Subscribe([this](float p) { lines.push_back("took " + std::to_string(p)); }));
    }
    std::vector<std::string> lines;
    // Declared after lines, so the subscriptions are destroyed before the vector their callbacks
    // write to.
    std::vector<engine::Subscription> tokens;
};

// One row of the levelling table: a starting state, the hits in order, and what has to hold after
// the last of them. Rows are filled in by position, so a field added in the middle shifts the
// values of each row.
struct LevellingCase {
    const char* name;
    std::vector<float> requirements;
    int maxLevel;
    int startLevel;
    std::vector<float> hits;
    int level;
    // Damage still needed at the level reached: 0 is full progress, and the top level keeps its
    // whole requirement.
    float remaining;
    float lastTookDamage;  // <0: no hit was processed
    // For example, level 3 with 35 of 40 remaining has progress 0.125, which gives 10 + 0 = 10.
    int monlingLevel;
    int levelUps;
};

// Ten levels starting 10, 20, 40.
const std::vector<float> kTen = {10, 20, 40, 80, 80, 80, 80, 80, 80, 80};

class Levelling : public CaptureTest, public ::testing::WithParamInterface<LevellingCase> {};

TEST_P(Levelling, HitsCountAgainstTheLevelsRequirements) {
    const LevellingCase& c = GetParam();
    CollectableCatchorbBehavior* orb = MakeCatchorb(c.requirements, c.maxLevel);
    orb->SetCatchorbLevel(c.startLevel);
    world.Step();
    // Made after the first step, so it holds what the hits caused and nothing from the start-up.
    Trace trace(*orb);
    int finished = 0;
    // The callback runs once for a hit that counted and not at all for an ignored one, so finished
    // ends at the number of hits or at 0.
    for (float hit : c.hits) orb->TakeDamage(hit, [&] { ++finished; });
    EXPECT_EQ(orb->GetLevel(), c.level);
    EXPECT_FLOAT_EQ(orb->GetDamageRemainingToNextLevel(), c.remaining);
    EXPECT_EQ(orb->GetMonlingLevel(), c.monlingLevel);
    int levelUps = 0;
    for (const auto& line : trace.lines) levelUps += line == "level";
    EXPECT_EQ(levelUps, c.levelUps);
    if (c.lastTookDamage < 0) {
        EXPECT_TRUE(trace.lines.empty());
        EXPECT_EQ(finished, 0);
    } else {
        ASSERT_FALSE(trace.lines.empty());
        // The damage event follows the level events of its hit, so it is the last line. It carries
        // what counted at the level reached: 35 through levels of 10 and 20 reports 5.
        EXPECT_EQ(trace.lines.back(), "took " + std::to_string(c.lastTookDamage));
        EXPECT_EQ(finished, static_cast<int>(c.hits.size()));
    }
}

// The last argument names each run after its row, so the names have to be unique and keep to
// letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(
    Catchorbs, Levelling,
    ::testing::Values(
        // Two level-ups; 5 of the 35 is left over and 35 of level 3's 40 remain.
        LevellingCase{"ThroughTwoLevels", kTen, 10, 1, {35}, 3, 35, 5, 10, 2},
        // Exactly the remaining damage: no level-up, full progress.
        LevellingCase{"ExactlyTheRemaining", kTen, 10, 1, {10}, 1, 0, 10, 5, 0},
        // From full progress any hit levels up and keeps its whole power.
        LevellingCase{"AfterExactlyTheRemaining", kTen, 10, 1, {10, 3}, 2, 17, 3, 5, 1},
        // 2.5 remaining: a hit of 3 uses up 2 and carries 1.
        LevellingCase{"FractionGoesFree", {2.5f, 20, 20}, 3, 1, {3}, 2, 19, 1, 5, 1},
        // A huge hit stops at the top with the full requirement left; later hits do nothing.
        LevellingCase{"StopsAtTheTop", {10, 10, 10, 10, 10, 10, 10, 10, 10, 50}, 10, 9, {1000}, 10, 50, 990, 45, 1},
        LevellingCase{"TopLevelIgnoresHits", {10, 10, 10}, 3, 3, {5, 5}, 3, 10, -1, 10, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CaptureTest, InactiveCatchorbIgnoresHits) {
    CollectableCatchorbBehavior* orb = MakeCatchorb({10, 20}, 2);
    world.Step();
    orb->SetIsActive(false);
    Trace trace(*orb);
    // 50 would carry it past level 1's 10 if it counted.
    orb->TakeDamage(50, nullptr);
    EXPECT_EQ(orb->GetLevel(), 1);
    EXPECT_TRUE(trace.lines.empty());
}

// Requirement lists that can't carry the Catchorb to its top level: the Catchorb levels as far
// as the list goes and never reads past it or divides by 0.
TEST_F(CaptureTest, ShortOrBadRequirementListsStopTheLevellingWhereTheyEnd) {
    // Opened before the Catchorbs are made, so warnings from setting the lists and from starting
    // are both caught.
    engine::ScopedLogCapture log;
    CollectableCatchorbBehavior* shortList = MakeCatchorb({10, 20, 40}, 10);
    CollectableCatchorbBehavior* zeroEntry = MakeCatchorb({10, 0, 40}, 10);
    CollectableCatchorbBehavior* empty = MakeCatchorb({}, 10);
    world.Step();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "carries 3 of the 10 levels"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "carries 1 of the 10 levels"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no usable requirement for level 1"));

    // 10 and 20 are used up and level 3 becomes the top, although the maximum was set to 10; the
    // rest of the 1000 is dropped.
    shortList->TakeDamage(1000, nullptr);
    EXPECT_EQ(shortList->GetLevel(), 3);
    EXPECT_FLOAT_EQ(shortList->GetDamageRemainingToNextLevel(), 40);  // the top: progress 0
    EXPECT_EQ(shortList->GetMonlingLevel(), 10);

    // Level 2 has no usable requirement: level 1 is as far as it goes.
    zeroEntry->TakeDamage(5, nullptr);
    EXPECT_EQ(zeroEntry->GetLevel(), 1);
    EXPECT_FLOAT_EQ(zeroEntry->GetProgressToLevel(), 0);

    empty->TakeDamage(5, nullptr);
    EXPECT_EQ(empty->GetLevel(), 1);
    EXPECT_FLOAT_EQ(empty->GetProgressToLevel(), 0);
    EXPECT_EQ(empty->GetMonlingLevel(), 0);
}

TEST_F(CaptureTest, SceneDataRefusesRequirementListsThatCantCarryTheTopLevel) {
    // Wraps the given field values in a scene of one Catchorb; the result tests false when the
    // data is refused.
    auto load = [&](const std::string& fields) {
        return engine::SceneLoader::LoadText(
            world,
            R"({"objects": [{"name": "Orb", "components": [{"type": "CollectableCatchorbBehavior", "fields": )" +
                fields + "}]}]}",
            "Orbs.json");
    };
    engine::ScopedLogCapture log;
    // A top level of 3 needs three entries, and the list has one.
    EXPECT_FALSE(load(R"({"_catchorbMaxLevel": 3, "_levelableCatchorbs": [{"damageRequiredToLevel": 10}]})"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "_levelableCatchorbs"));
    EXPECT_FALSE(load(R"({"_catchorbMaxLevel": 2, "_levelableCatchorbs": [
        {"damageRequiredToLevel": 10}, {"damageRequiredToLevel": 0}]})"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "damageRequiredToLevel: must be greater than 0"));
    // A start level above the maximum is refused as well, even though the list covers the maximum.
    EXPECT_FALSE(load(R"({"_catchorbMaxLevel": 1, "_catchorbLevel": 2, "_levelableCatchorbs": [
        {"damageRequiredToLevel": 10}]})"));
    ASSERT_TRUE(load(R"({"_catchorbMaxLevel": 2, "_catchorbLevel": 2, "_levelableCatchorbs": [
        {"damageRequiredToLevel": 10}, {"damageRequiredToLevel": 30}]})"));
    world.Step();
    auto* orb = world.FindFirst<CollectableCatchorbBehavior>();
    ASSERT_NE(orb, nullptr);
    // Levels count from 1, so a start at level 2 takes the second entry, 30.
    EXPECT_FLOAT_EQ(orb->GetDamageRemainingToNextLevel(), 30);
}

// --- contact --------------------------------------------------------------------------------

struct ContactCase {
    // The level given to the character's whole queue, so it is also that of its weakest creature.
    int weakestLevel;
    bool captured;
};

class Contact : public CaptureTest, public ::testing::WithParamInterface<ContactCase> {};

// Level 1 at half progress yields creature level 2: a weakest of 1 is beaten, a weakest of 2 is not.
TEST_P(Contact, CapturesOnlyWhenItsCreatureBeatsTheWeakest) {
    MakePlayer(GetParam().weakestLevel);
    CollectableCatchorbBehavior* orb = MakeCatchorb({10, 20}, 2, {0, 0, 10});
    world.Step();
    // 5 of 10 remaining is progress 0.5, and 0.5 * 5 rounds down to 2.
    orb->SetDamageToNextLevel(5);
    ASSERT_EQ(orb->GetMonlingLevel(), 2);
    int sent = 0;
    std::vector<bool> active;
    auto s1 = orb->SentToBelt.Subscribe([&] { ++sent; });
    auto s2 = orb->ChangedActive.Subscribe([&](bool a) { active.push_back(a); });

    orb->OnVolumeEntered(*playerCollider);
    // Slightly more than the half second within which a captured Catchorb lands, so the move and
    // the scaling are both over.
    StepSeconds(0.55);
    if (GetParam().captured) {
        EXPECT_EQ(sent, 1);
        EXPECT_EQ(active, std::vector<bool>{false});
        EXPECT_FALSE(orb->GetIsActive());
        EXPECT_FALSE(orb->GetComponent<engine::BoxCollider>()->Enabled());
        // Landed on the belt, 2 ahead of where it stood.
        EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().Position(), engine::Vec3(-6.1f, 0, 12)));
        EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().LocalScale(), engine::Vec3(0.7f)));
    } else {
        // A refused Catchorb shrinks where it stands but stays active with its collider on, and
        // neither event goes out.
        EXPECT_EQ(sent, 0);
        EXPECT_TRUE(active.empty());
        EXPECT_TRUE(orb->GetIsActive());
        EXPECT_TRUE(orb->GetComponent<engine::BoxCollider>()->Enabled());
        EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().LocalScale(), engine::Vec3(0.01f)));
        EXPECT_TRUE(engine::math::NearlyEqual(orb->GetTransform().Position(), engine::Vec3(0, 0, 10)));
    }
}

INSTANTIATE_TEST_SUITE_P(Catchorbs, Contact, ::testing::Values(ContactCase{1, true}, ContactCase{2, false}));

TEST_F(CaptureTest, ContactNeedsAnActiveCatchorbAndTheCharacter) {
    MakePlayer(1);
    CollectableCatchorbBehavior* orb = MakeCatchorb({10, 10}, 2, {0, 0, 10});
    engine::Object* other = world.CreateObject("Other");
    auto* otherCollider = other->AddComponent<engine::BoxCollider>();
    engine::Object* stray = world.CreateObject("Stray");
    stray->SetTag("Player");
    auto* strayCollider = stray->AddComponent<engine::BoxCollider>();
    world.Step();
    orb->SetDamageToNextLevel(0);  // creature level 5 beats the queue's 1
    int sent = 0;
    auto s = orb->SentToBelt.Subscribe([&] { ++sent; });

    // Three contacts that must not capture: a collider without the character's tag, one with the
    // tag but no PlayerController, and the real character while the Catchorb is inactive.
    orb->OnVolumeEntered(*otherCollider);
    {
        engine::ScopedLogCapture log;
        orb->OnVolumeEntered(*strayCollider);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "has no PlayerController"));
    }
    orb->SetIsActive(false);
    orb->OnVolumeEntered(*playerCollider);
    EXPECT_EQ(sent, 0);
    // Repeats the last contact with the Catchorb active again, which shows that its being inactive
    // was what held the capture back.
    orb->SetIsActive(true);
    orb->OnVolumeEntered(*playerCollider);
    EXPECT_EQ(sent, 1);
}

// --- the view -------------------------------------------------------------------------------

TEST_F(CaptureTest, ViewFollowsLevelActivityAndHitsUntilTheBelt) {
    MakePlayer(1);
    CollectableCatchorbBehavior* orb = MakeCatchorb({10, 20, 40, 80}, 4, {0, 0, 10});
    engine::Object* viewObject = world.CreateObject("View", &orb->GetObject());
    auto* view = viewObject->AddComponent<CollectableCatchorbView>();
    auto* label = world.CreateObject("Label", viewObject)->AddComponent<engine::Label>();
    engine::Object* visuals = world.CreateObject("Visuals", viewObject);
    auto* numbers = world.CreateObject("HitNumbers")->AddComponent<engine::DamageNumberEffect>();
    view->SetTargetCatchorb(orb);
    view->SetLevelText(label);
    view->SetVisuals(visuals);
    view->SetTakeHitVFX(numbers);
    world.Step();
    EXPECT_EQ(label->Text(), "Lv.1");

    orb->TakeDamage(35, nullptr);
    EXPECT_EQ(label->Text(), "Lv.3");
    // 35 passes levels 1 and 2 (10 + 20), yet a single number appears: the 5 left over, placed 1
    // above the Catchorb at (0, 0, 10).
    const auto& shown = world.GetSystem<engine::DamageNumbers>().Active();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_FLOAT_EQ(shown[0].number, 5);
    EXPECT_TRUE(engine::math::NearlyEqual(shown[0].anchor, engine::Vec3(0, 1, 10)));

    // Going inactive hides the visuals here, but must not do so on capture, so the view has to
    // tell the two apart.
    orb->SetIsActive(false);
    EXPECT_FALSE(visuals->ActiveSelf());
    orb->SetIsActive(true);
    EXPECT_TRUE(visuals->ActiveSelf());

    // Captured: it rides the belt inactive but still shows.
    orb->OnVolumeEntered(*playerCollider);
    // The contact captures because level 3 with 35 of 40 remaining gives creature level 10 against
    // the queue's 1.
    EXPECT_FALSE(orb->GetIsActive());
    EXPECT_TRUE(visuals->ActiveSelf());
    EXPECT_EQ(label->Text(), "Lv.3");
}

// --- the lock -------------------------------------------------------------------------------

TEST_F(CaptureTest, LockCountsPositiveHitsThenFreesItsCatchorb) {
    MakePlayer(1);
    CollectableCatchorbBehavior* orb = MakeCatchorb({10, 20}, 2, {0, 0, 10});
    engine::Object* lockObject = world.CreateObject("Lock");
    auto* lock = lockObject->AddComponent<CatchorbLockBehavior>();
    engine::Object* lockVisuals = world.CreateObject("LockLook", lockObject);
    auto* hitParticle = world.CreateObject("Hit")->AddComponent<engine::ParticleSystem>();
    lock->SetTargetCatchorb(orb);
    lock->SetLockVisuals(lockVisuals);
    lock->SetParticles(hitParticle, nullptr);  // no break particle: skipped
    engine::Object* viewObject = world.CreateObject("Counter");
    auto* view = viewObject->AddComponent<CatchOrbLockView>();
    auto* label = world.CreateObject("Label", viewObject)->AddComponent<engine::Label>();
    view->SetTargetBallLock(lock);
    view->SetDamageText(label);
    world.Step();
    // Asks for the text once by hand; the later changes arrive through the hits on the lock.
    view->UpdateDamageText();
    EXPECT_EQ(label->Text(), "-2");
    // By the end of its first step the lock has switched its Catchorb off, collider included.
    EXPECT_FALSE(orb->GetIsActive());
    EXPECT_FALSE(orb->GetComponent<engine::BoxCollider>()->Enabled());

    // Locked: bullets and the character leave the Catchorb alone.
    int sent = 0;
    auto s = orb->SentToBelt.Subscribe([&] { ++sent; });
    orb->TakeDamage(50, nullptr);
    orb->OnVolumeEntered(*playerCollider);
    EXPECT_EQ(orb->GetLevel(), 1);
    EXPECT_EQ(sent, 0);

    // A hit of 0 plays the particle but takes nothing off the count; the negative hit after it
    // leaves the count alone too.
    lock->TakeDamage(0, nullptr);
    EXPECT_TRUE(hitParticle->IsPlaying());
    EXPECT_EQ(label->Text(), "-2");
    lock->TakeDamage(-3, nullptr);
    EXPECT_EQ(label->Text(), "-2");
    // A positive hit takes one off the count whatever its size: 5 turns 2 into 1, not into 0.
    lock->TakeDamage(5, nullptr);
    EXPECT_EQ(label->Text(), "-1");
    EXPECT_FALSE(lock->IsDead());
    lock->TakeDamage(5, nullptr);
    // At 0 the lock hides itself, its visuals and its counter, and hands the Catchorb back active
    // with its collider on.
    EXPECT_TRUE(lock->IsDead());
    EXPECT_FALSE(lockObject->ActiveSelf());
    EXPECT_FALSE(lockVisuals->ActiveSelf());
    EXPECT_FALSE(viewObject->ActiveSelf());
    EXPECT_TRUE(orb->GetIsActive());
    EXPECT_TRUE(orb->GetComponent<engine::BoxCollider>()->Enabled());
    // Broken stays broken.
    lock->TakeDamage(5, nullptr);
    // The count stops at 0 rather than going on to -1.
    EXPECT_EQ(lock->GetRemainingHealthToBreak(), 0);
}

// --- the creature shown inside ---------------------------------------------------------------

TEST_F(CaptureTest, CatchorbWithMonlingShowsTheFirstCreatureOfEachLevelAndGivesItBack) {
    // Called for the pool it builds, which the shown creatures come from and go back to.
    MakePlayer(1);
    engine::Object* o = world.CreateObject("Orb");
    auto* orb = o->AddComponent<CollectableCatchorbWithMonling>();
    orb->SetLevelableCatchorbs({{10}, {10}, {10}});
    orb->SetCatchorbMaxLevel(3);
    engine::Object* seat = world.CreateObject("Seat", o);
    orb->SetMonlingTargetPosition(seat);
    world.Step();
    engine::Object* first = orb->ActiveMonling();
    ASSERT_NE(first, nullptr);
    // rfind from position 0 is a starts-with test, so text after the tag is accepted.
    EXPECT_EQ(first->Name().rfind("Tier1Monling", 0), 0u) << first->Name();
    EXPECT_EQ(first->GetTransform().ParentObject(), seat);

    orb->TakeDamage(14, nullptr);  // level 2 at 40 %: creature level 7, but the first of the level shows
    ASSERT_EQ(orb->GetMonlingLevel(), 7);
    engine::Object* second = orb->ActiveMonling();
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->Name().rfind("Tier2Monling", 0), 0u) << second->Name();
    // The level change returns the old creature: inactive and back under the pool, free for the
    // next taker.
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_EQ(first->GetTransform().ParentObject(), &pool->GetObject());

    o->SetActive(false);
    // Deactivating the Catchorb's object gives its creature back too, so none is left behind under
    // the seat.
    EXPECT_EQ(orb->ActiveMonling(), nullptr);
    EXPECT_FALSE(second->ActiveSelf());
    EXPECT_EQ(second->GetTransform().ParentObject(), &pool->GetObject());
}

TEST_F(CaptureTest, ANegativeHitLeavesTheFillAtItsBottom) {
    CollectableCatchorbBehavior* orb = MakeCatchorb(kTen, 10);
    orb->SetCatchorbLevel(2);
    world.Step();
    // Without a lower limit this would leave 20 + 30 = 50 to go out of 20, a progress of -1.5, and
    // pull the creature level below 5.
    orb->TakeDamage(-30, nullptr);
    EXPECT_EQ(orb->GetLevel(), 2);
    EXPECT_EQ(orb->GetProgressToLevel(), 0.0f);
    EXPECT_EQ(orb->GetMonlingLevel(), 5);  // the first creature level of level 2, not below
}

TEST_F(CaptureTest, EveryCreatureHandedOutStartsAtFullSizeWithItsModelShown) {
    MakePlayer(10);  // the queue takes "Tier3Monling"s: the first tier's stay idle in the pool
    world.Step();
    // What a last user may have left: shrunk, model hidden, a tween still running.
    for (engine::Object* o : pool->GetTransform().Children()) {
        auto* m = o->GetComponent<Monling>();
        // Creatures in use and children that are no creature are passed over; the idle ones are
        // what the pool hands out next.
        if (!m || o->ActiveSelf()) continue;
        o->GetTransform().SetLocalScale(engine::Vec3(0.2f));
        m->MonlingModel()->SetActive(false);
        // Resetting the scale alone would not be enough: this tween would go on pulling it towards
        // 0.01, so handing out has to end the tween too.
        engine::Tweens::ScaleTo(o->GetTransform(), 0.01f, 5);
    }
    // The creature shown inside a Catchorb.
    engine::Object* shell = world.CreateObject("Orb");
    auto* withMonling = shell->AddComponent<CollectableCatchorbWithMonling>();
    withMonling->SetLevelableCatchorbs({{10}, {10}});
    withMonling->SetCatchorbMaxLevel(2);
    withMonling->SetMonlingTargetPosition(world.CreateObject("Seat", shell));
    world.Step();
    engine::Object* shown = withMonling->ActiveMonling();
    ASSERT_NE(shown, nullptr);
    // The section gate's new creature.
    auto* gate = world.CreateObject("Gate")->AddComponent<SectionGateController>();
    Monling* swapped = gate->GetMonlingOfCatchOrb(withMonling);
    ASSERT_NE(swapped, nullptr);
    // Gives a tween that survived the hand-out time to act; checked at once, a scale merely reset
    // to 1 would still look right.
    world.Step(10);
    for (engine::Object* o : {shown, &swapped->GetObject()}) {
        SCOPED_TRACE(o->Name());
        EXPECT_EQ(o->GetTransform().LocalScale(), engine::Vec3(1));
        EXPECT_FALSE(engine::Tweens::IsTweening(&o->GetTransform()));
    }
    EXPECT_TRUE(shown->GetComponent<Monling>()->GetIsModelActive());
}

}  // namespace
}  // namespace capture_test
