/*
 * Strikes obstacles and enemies by direct calls and checks what follows from each contact or hit.
 * A contact is judged by the recorded trace and the experience lost, a hit by the remaining
 * health, the events raised, the label, the damage numbers, the coins and the log. A hit runs from
 * TakeDamage through the TookDamage listeners to a possible death, and its callback is still due
 * when a listener throws. Contacts need a wait between them, because the character refuses a
 * second push while the first one runs.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

#include "engine/animation/AnimationEvents.h"
#include "game/runner/enemies/ObstacleBehaviour.h"
#include "game/shell/LevelBehaviour.h"
#include "tests/game/runner/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(EnemyTest, PlainObstacleStrikesOnlyAtItsFirstPlayerContact) {
    PlayerController* p = MakePlayer(0);
    engine::Collider& player = *p->GetComponent<engine::BoxCollider>();
    auto* obstacle = world.CreateObject("Obstacle")->AddComponent<ObstacleBehaviour>();
    engine::Collider* other = Block("Coin", 5);
    // The baseline is taken after setup, since the checks compare losses and not totals. TakeTrace
    // hands over the entries recorded so far and empties the list, so calling it here throws away
    // what setup left behind.
    const float xp0 = Experience();
    TakeTrace();

    obstacle->OnVolumeEntered(*other);  // not the character
    EXPECT_FALSE(obstacle->IsTriggered());
    obstacle->OnVolumeEntered(player);
    EXPECT_TRUE(obstacle->IsTriggered());
    EXPECT_EQ(TakeTrace(), (Strings{"Idle false", "Damaged 30"}));
    EXPECT_FLOAT_EQ(Experience(), xp0 - 30);

    // With no push running, the character could accept a new one. The empty trace after the next
    // contact therefore comes from the obstacle being used up, not from a refusal.
    Steps(90);  // the knock-back is over
    TakeTrace();
    obstacle->OnVolumeEntered(player);
    EXPECT_EQ(TakeTrace(), Strings{});
    EXPECT_FLOAT_EQ(Experience(), xp0 - 30);
}

TEST_F(EnemyTest, PlainObstacleTouchedDuringAKnockBackIsUsedUpWithoutEffect) {
    PlayerController* p = MakePlayer(0);
    engine::Collider& player = *p->GetComponent<engine::BoxCollider>();
    auto* first = world.CreateObject("First")->AddComponent<ObstacleBehaviour>();
    auto* second = world.CreateObject("Second")->AddComponent<ObstacleBehaviour>();
    // A damage unlike the first obstacle's 30 would make a wrongly accepted second strike easy to
    // recognise in the trace.
    second->SetDamage(12);
    first->OnVolumeEntered(player);
    // Read after the first strike has taken its share, so from here on the expected change is
    // zero.
    const float xp = Experience();
    TakeTrace();

    second->OnVolumeEntered(player);  // refused: a push is running
    EXPECT_TRUE(second->IsTriggered());
    EXPECT_EQ(TakeTrace(), Strings{});
    EXPECT_FLOAT_EQ(Experience(), xp);

    // Waiting out the push removes the other reason for a refusal: this time only the spent
    // trigger can stop the strike.
    Steps(90);
    TakeTrace();
    second->OnVolumeEntered(player);  // spent all the same
    EXPECT_EQ(TakeTrace(), Strings{});
    EXPECT_FLOAT_EQ(Experience(), xp);
}

TEST_F(EnemyTest, HitsLowerTheHealthWithinItsBoundsAndShowThePower) {
    constexpr float kMax = EnemyObstacleBehaviour::kMaxHealth;
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // One row is one enemy: its hits land in order, and health and dead describe it after the last
    // of them.
    struct Case {
        const char* name;
        int baseHealth;
        std::vector<float> hits;
        float health;
        bool dead;
    };
    // The first row goes 100 - 30 - 20.5 = 49.5. Subtracting infinity from 50 gives minus
    // infinity, which the lower bound turns into 0. The rows with base 0 show that such an enemy
    // is alive until something hits it, even with a power of 0.
    const Case cases[] = {
        {"partial", 100, {30, 20.5f}, 49.5f, false},
        {"overkill stops at 0", 10, {25}, 0, true},
        {"exactly to 0", 10, {10}, 0, true},
        {"base 0 dies at a hit of 0", 0, {0}, 0, true},
        {"base 0 dies at a tiny hit", 0, {0.001f}, 0, true},
        {"negative base dies at its first hit", -5, {1}, 0, true},
        {"a negative hit heals up to the cap", kIntMax, {-1e9f}, kMax, false},
        {"an endless hit kills", 50, {std::numeric_limits<float>::infinity()}, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one world, so numbers left by the previous enemy would spoil the count
        // below.
        world.GetSystem<engine::DamageNumbers>().Clear();
        auto e = MakeEnemy(c.baseHealth);
        Strings heard;
        auto tookDamage = e.enemy->TookDamage.Subscribe([&](float power) { heard.push_back(fmt::format("hit {0}", power)); });
        auto death = e.enemy->Death.Subscribe([&] { heard.push_back("death"); });
        Strings expected;
        for (float hit : c.hits) {
            // Counted afresh for each hit: the callback must have run exactly once by the time
            // TakeDamage returns, also for the hit that kills.
            int finished = 0;
            e.enemy->TakeDamage(hit, [&] { ++finished; });
            EXPECT_EQ(finished, 1);
            expected.push_back(fmt::format("hit {0}", hit));
        }
        // Both listeners write to the same list, so this also fixes the order: death is heard
        // after the hit that caused it, and once.
        if (c.dead) expected.push_back("death");
        EXPECT_EQ(heard, expected);
        EXPECT_FLOAT_EQ(e.enemy->GetCurrentHealth(), c.health);
        EXPECT_GE(e.enemy->GetCurrentHealth(), 0.0f);
        EXPECT_LE(e.enemy->GetCurrentHealth(), kMax);
        EXPECT_EQ(e.enemy->IsDead(), c.dead);
        // The number shows each hit's power, not the health it took.
        ASSERT_EQ(Numbers().size(), c.hits.size());
        // In the overkill row this is 25, although the enemy had just 10 health to lose.
        EXPECT_EQ(Numbers().back().number, c.hits.back());
        if (!c.dead) {
            EXPECT_EQ(e.label->Text(), fmt::format("{0}", c.health));
        }
        // The step lets the destruction take effect before the next case builds its enemy.
        e.object->Destroy();
        world.Step();
    }
}

TEST_F(EnemyTest, ViewShowsTheBaseHealthAtCreationAndTheHealthAfterEachHit) {
    auto e = MakeEnemy(120);
    EXPECT_EQ(e.label->Text(), "120");
    // A null callback is accepted. The label then reads 120 - 45 = 75.
    e.enemy->TakeDamage(45, nullptr);
    EXPECT_EQ(e.label->Text(), "75");
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(Numbers()[0].number, 45.0f);
    // The number is tied to the enemy's spawn point object, not merely placed at its position.
    EXPECT_EQ(Numbers()[0].follow.Get(), e.damageTextAt);
    EXPECT_TRUE(e.animator->GetBool("TakeHit"));
}

TEST_F(EnemyTest, ANaNHitIsIgnoredInsteadOfPoisoningTheHealth) {
    engine::ScopedLogCapture log;
    auto e = MakeEnemy(40);
    int finished = 0;
    // Subtracting NaN would make the health NaN, and comparisons such as "at or below 0" are false
    // for NaN, so the enemy could never die. The caller still gets its callback, as it may be
    // waiting for it.
    e.enemy->TakeDamage(std::numeric_limits<float>::quiet_NaN(), [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "power NaN is ignored"));
    EXPECT_EQ(e.enemy->GetCurrentHealth(), 40.0f);
    EXPECT_EQ(e.label->Text(), "40");
    // An ordinary hit for the full 40 proves that the health is still a usable number.
    e.enemy->TakeDamage(40, nullptr);
    EXPECT_TRUE(e.enemy->IsDead());
}

TEST_F(EnemyTest, DeathDropsOneCoinOnTheGroundAndHidesTheEnemy) {
    // The enemy floats at height 3, which tells its own position apart from the ground below it:
    // the coin keeps x and z but lands at y = 0.
    auto e = MakeEnemy(10, {1.5f, 3, 20});
    ASSERT_TRUE(ActiveCopies("Coin").empty());
    e.enemy->TakeDamage(15, nullptr);
    EXPECT_FALSE(e.object->ActiveSelf());
    EXPECT_TRUE(e.view->hasSpawned);
    auto coins = ActiveCopies("Coin");
    ASSERT_EQ(coins.size(), 1u);
    EXPECT_EQ(coins[0]->GetTransform().Position(), engine::Vec3(1.5f, 0, 20));

    // Later hits only call back; a second death from a clip drops nothing more.
    int finished = 0;
    // Subscribed after the death, so an entry here could only come from the later hit.
    Strings heard;
    auto tookDamage = e.enemy->TookDamage.Subscribe([&](float) { heard.push_back("hit"); });
    e.enemy->TakeDamage(5, [&] { ++finished; });
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(heard, Strings{});
    // Death is asked for again by both routes, through the enemy and straight through the view's
    // handler. The coin count must stay at one for either.
    e.enemy->Die();
    e.view->EnemyObstacleBehaviour_OnDeath();
    EXPECT_EQ(ActiveCopies("Coin").size(), 1u);
}

TEST_F(EnemyTest, AThrowingHitListenerStillLetsTheEnemyDieAndCallsBack) {
    engine::ScopedLogCapture log;
    auto e = MakeEnemy(10);
    // The exception ends up in the log instead of leaving TakeDamage, so the steps after the
    // listeners still run: the death, its coin and the callback.
    auto bad = e.enemy->TookDamage.Subscribe([](float) { throw std::runtime_error("listener broke"); });
    int finished = 0;
    e.enemy->TakeDamage(10, [&] { ++finished; });
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "listener broke"));
    EXPECT_TRUE(e.enemy->IsDead());
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(ActiveCopies("Coin").size(), 1u);
}

TEST_F(EnemyTest, TheDieClipEventKillsAndTheShootEventAsksForAShot) {
    auto e = MakeEnemy(100);
    int shots = 0;
    auto shot = e.enemy->Shot.Subscribe([&] { ++shots; });
    engine::AnimationClipEvent event;
    // The event names its target by string, so renaming the method without the clip data would
    // break the link. The same event object is reused below with another name.
    event.functionName = "InvokeShootEvent";
    EXPECT_EQ(engine::AnimationEvents::Dispatch(*e.object, event), 1);
    EXPECT_EQ(shots, 1);
    EXPECT_TRUE(e.animator->GetBool("Shoot"));
    event.functionName = "Die";
    EXPECT_EQ(engine::AnimationEvents::Dispatch(*e.object, event), 1);
    EXPECT_TRUE(e.enemy->IsDead());
    EXPECT_EQ(ActiveCopies("Coin").size(), 1u);
    // Die leaves the health alone: an enemy can be dead with 100 health, so code must ask IsDead
    // rather than test the health for 0.
    EXPECT_EQ(e.enemy->GetCurrentHealth(), 100.0f);
}

// Counts the warnings that contain the fragment; entries of other levels are left out. Each
// comparison yields 0 or 1 and is added up.
int Lines(engine::ScopedLogCapture& log, std::string_view fragment) {
    int n = 0;
    for (const auto& entry : log.Sink().Entries())
        n += entry.level == engine::LogLevel::Warning && entry.text.find(fragment) != std::string::npos;
    return n;
}

TEST_F(EnemyTest, ViewWithMissingPiecesWarnsOnceEachAndKeepsGoing) {
    engine::ScopedLogCapture log;
    EnemyObstacleBehaviour* enemy = nullptr;
    EnemyObstacleView* lonely = nullptr;
    {
        engine::World::Batch batch(world);
        engine::Object* o = world.CreateObject("Bare");
        o->AddComponent<EnemyObstacleView>();
        enemy = o->AddComponent<EnemyObstacleBehaviour>();
        enemy->SetBaseHealth(30);
        lonely = world.CreateObject("Lonely")->AddComponent<EnemyObstacleView>();
    }
    // Three rounds, so a warning given on every call would be counted three times instead of once.
    // The hits take 3 * 5 from the base of 30, which leaves the 15 checked below.
    for (int i = 0; i < 3; ++i) {
        enemy->TakeDamage(5, nullptr);
        enemy->OnHit();  // no contact yet: nothing to strike
        enemy->InvokeShootEvent();
        // Raised by hand, because without a contact nothing else would make the view react to an
        // attack.
        enemy->Attack.Raise();
        lonely->UpdateHealthText();
    }
    LevelBehaviour::Completed.Raise(false);
    EXPECT_EQ(Lines(log, "Bare (EnemyObstacleView): _animator is not set"), 1);
    EXPECT_EQ(Lines(log, "Bare (EnemyObstacleView): _healthText is not set"), 1);
    EXPECT_EQ(Lines(log, "Bare (EnemyObstacleView): _takeHitVFX is not set"), 1);
    EXPECT_EQ(Lines(log, "Lonely (EnemyObstacleView): no EnemyObstacleBehaviour"), 1);
    EXPECT_EQ(enemy->GetCurrentHealth(), 15.0f);
    EXPECT_EQ(lonely->GetEnemy(), nullptr);

    // Pieces that go away later are missed the same way.
    auto e = MakeEnemy(50);
    // The view held both pieces when it was created, so this covers references that go stale
    // later. The step completes the destruction before the hits, which still count: 50 - 5 - 5 =
    // 40.
    e.label->GetObject().Destroy();
    e.damageTextAt->Destroy();
    world.Step();
    e.enemy->TakeDamage(5, nullptr);
    e.enemy->TakeDamage(5, nullptr);
    EXPECT_EQ(Lines(log, "_damageTextSpawnPos is not set"), 1);
    EXPECT_EQ(e.enemy->GetCurrentHealth(), 40.0f);
}

}  // namespace
}  // namespace enemy_test
