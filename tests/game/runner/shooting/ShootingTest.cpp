/*
 * Fires shots with AttackBehaviour and follows the bullets out of the pool, through a flight or a
 * contact, and back again. The fixture supplies the colour data, the pool, the power and range
 * features and a spawn point; Shoot turns these into a configured bullet, and the tests then step
 * the world and look at what is still active. Bullets and explosions are pooled copies that get
 * reused, so several tests wait for them to go back before the next shot.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/animation/AnimationEvents.h"
#include "engine/services/Haptics.h"
#include "game/progression/FeatureController.h"
#include "game/runner/shooting/AttackBehaviour.h"
#include "game/runner/shooting/PlayerAnimationEventController.h"
#include "game/runner/tuning/PlayerConfiguration.h"
#include "tests/game/runner/RunnerFixture.h"

namespace runner_test {
namespace {

using engine::Vec3;

// A character's shot maker firing "PlayerBullet" from (0, 0, 0) with power 3 and range 20
// (speed 30: half a unit per frame), colours from the small table.
class Shooting : public RunnerTest {
protected:
    // The base fixture comes first, and the colour data is in place before the pool and the
    // features are made. The closing step gives the new components a frame before a test fires.
    void SetUp() override {
        RunnerTest::SetUp();
        data.WriteRedTable();
        data.Write("ParticleColorsSO", R"({"type": "ParticleColorsSO", "fields": {"_particleConfigs": [
            {"_particleName": "PrimalBullet", "_colorOverLifetime": {"colorKeys": [{"color": [1, 0, 0], "time": 0},
                {"color": [0.5, 0, 0], "time": 1}]}, "_startColor": [1, 0, 0, 1]},
            {"_particleName": "PrimalBulletExplosion", "_startColor": [0.5, 0, 0, 1]}]}})");
        pool = &MakePool();
        features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
        features->AttackPowerFeature()->SetAttackPower(3);
        features->RangeFeature()->SetupRange();
        spawn = world.CreateObject("BulletSpawn");
        config.SetBulletSpawnTransform(spawn);
        attack.SetBulletTag("PlayerBullet");
        world.Step();
    }
    engine::Haptics& Haptics() { return world.GetSystem<engine::Haptics>(); }
    int LightImpacts() { return Haptics().Count(engine::HapticPattern::LightImpact); }

    TempData data;
    ObjectPool* pool = nullptr;
    FeatureController* features = nullptr;
    engine::Object* spawn = nullptr;
    PlayerConfiguration config;
    // Built from config and reads it later: SetUp names the spawn point after this member exists.
    // config must stay declared above it, as members are initialised in declaration order.
    AttackBehaviour attack{config};
};

TEST_F(Shooting, BulletFliesForwardFromTheSpawnPointUntilItsRangeThenGoesBack) {
    spawn->GetTransform().SetPosition({1, 0.5f, 2});
    PlayerBulletController* bullet = attack.Shoot();
    ASSERT_NE(bullet, nullptr);
    EXPECT_TRUE(bullet->IsActive());
    EXPECT_EQ(bullet->Power(), 3.0f);
    EXPECT_EQ(bullet->MaxTravelDistance(), 20.0f);
    EXPECT_EQ(bullet->StartingPosition(), Vec3(1, 0.5f, 2));
    EXPECT_EQ(bullet->ParticleName(), "PrimalBullet");

    world.Step(10);
    const Vec3 p = bullet->GetTransform().Position();
    EXPECT_NEAR(p.z, 2 + 10 * 0.5f, 1e-3f);
    EXPECT_EQ(p.x, 1.0f);
    EXPECT_EQ(p.y, 0.5f);

    world.Step(30);  // 20 units after 40 frames; gone on the frame that sees it there
    EXPECT_TRUE(bullet->GetObject().ActiveSelf());
    world.Step();
    EXPECT_FALSE(bullet->GetObject().ActiveSelf());
    EXPECT_FALSE(bullet->IsActive());
    EXPECT_EQ(bullet->Power(), 0.0f);
}

TEST_F(Shooting, ZeroOrNonNumberRangeBulletDisappearsInItsFirstFrame) {
    for (float range : {0.0f, std::numeric_limits<float>::quiet_NaN()}) {
        PlayerBulletController* bullet = attack.Shoot();
        ASSERT_NE(bullet, nullptr);
        // Replaces the range that Shoot gave. Ordered comparisons with NaN are false, so a plain
        // distance >= range check would let such a bullet fly on for ever.
        bullet->SetupBullet(1, range, "PrimalBullet");
        world.Step();
        EXPECT_FALSE(bullet->GetObject().ActiveSelf()) << range;
    }
}

TEST_F(Shooting, ShotsReuseThePooledBullets) {
    const std::size_t copies = pool->GetTransform().Children().size();
    PlayerBulletController* first = attack.Shoot();
    PlayerBulletController* second = attack.Shoot();
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    features->RangeFeature()->SetupRange();
    world.Step(45);  // both gone
    for (int i = 0; i < 6; ++i) {
        PlayerBulletController* b = attack.Shoot();
        ASSERT_TRUE(b == first || b == second);
        // 45 frames outlast the 41 of a full 20-unit flight, so the next shot finds both bullets
        // free; the pool may hand out either.
        world.Step(45);
    }
    EXPECT_EQ(pool->GetTransform().Children().size(), copies) << "no bullet made per shot";
}

TEST_F(Shooting, ArmingRecoloursTheBulletParticlesByTheColourName) {
    PlayerBulletController* bullet = attack.Shoot();
    ASSERT_NE(bullet, nullptr);
    engine::ParticleSystem* trail = bullet->BulletParticles()[0].Get();
    ExpectRedGradient(trail->ColorOverLifetime().color);
    EXPECT_EQ(trail->StartColor(), kRed) << "bullets take the start colour of the name itself";
    EXPECT_TRUE(trail->IsPlaying()) << "restarted by the off and on";
}

TEST(ShotColour, AdvancedFromTierSix) {
    struct Case {
        int tier;
        std::string_view name;
    };
    // Tiers 5 and 6 stand on the two sides of the change of name.
    for (Case c : {Case{1, "PrimalBullet"}, Case{5, "PrimalBullet"}, Case{6, "AdvancedBullet"},
                   Case{10, "AdvancedBullet"}})
        EXPECT_EQ(AttackBehaviour::ParticleTagForTier(c.tier), c.name) << c.tier;
}

// What a bullet does to what it touches, by the other collider's tag.
TEST_F(Shooting, ContactByTag) {
    // An EndGameBlock is not hit through its target component: hits stays 0 and the contact goes
    // out through BulletHitBlock instead, with the object and the power. Untagged and Player
    // objects cause nothing, and the bullet flies on.
    struct Case {
        std::string tag;
        int hits;
        int haptics;
        int explosions;
        int blockReports;
        bool bulletGoesBack;
    };
    const Case cases[] = {
        {"Gate", 1, 1, 0, 0, true},
        {"Targetable", 1, 1, 1, 0, true},
        {"EndGameBlock", 0, 1, 1, 1, true},
        {"Untagged", 0, 0, 0, 0, false},
        {"Player", 0, 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        FakeTarget* target = Target(c.tag, {0, 0, 3});
        std::vector<std::pair<engine::Object*, float>> reports;
        // The event belongs to the class, not to one bullet, so each round makes its own
        // subscription. reports is declared before token and so outlives it, which keeps the
        // callback from writing to a dead vector.
        auto token = PlayerBulletController::BulletHitBlock.Subscribe(
            [&](engine::Object& hit, float power) { reports.emplace_back(&hit, power); });
        Haptics().ClearRecorded();

        PlayerBulletController* bullet = attack.Shoot();
        ASSERT_NE(bullet, nullptr);
        world.Step(8);  // reaches the box at z 2.5
        // Count, then value: one hit gives {3}, no hit gives an empty vector.
        EXPECT_EQ(target->hits, std::vector<float>(c.hits, 3.0f));
        EXPECT_FALSE(target->hadCallback);
        EXPECT_EQ(LightImpacts(), c.haptics);
        EXPECT_EQ(ActiveCopies(*pool, "ExplosionTemplate"), c.explosions);
        EXPECT_EQ(static_cast<int>(reports.size()), c.blockReports);
        EXPECT_EQ(bullet->GetObject().ActiveSelf(), !c.bulletGoesBack);
        if (c.blockReports) {
            EXPECT_EQ(reports[0].first, &target->GetObject());
            EXPECT_EQ(reports[0].second, 3.0f);
        }
        target->GetObject().Destroy();
        // A bullet that ignored its contact still has the rest of its 41 frames to fly, and
        // explosions take their own time; both must be over before the next case counts active
        // copies.
        world.Step(80);  // effects and bullets back
    }
}

TEST_F(Shooting, ExplosionsShowAtTheTargetOrInFrontOfTheBlock) {
    FakeTarget* target = Target("Targetable", {0, 0, 3});
    // Two units above the target's own position, so the check can tell which of the two points was
    // used.
    target->explosionAt = {0, 2, 3};
    attack.Shoot();
    world.Step(8);
    engine::Object* first = nullptr;
    for (engine::Object* c : pool->GetTransform().Children())
        if (c->ActiveSelf() && c->GetComponent<ExplosionVFX>()) first = c;
    ASSERT_NE(first, nullptr);
    EXPECT_NEAR(glm::distance(first->GetTransform().Position(), Vec3(0, 2, 3)), 0, 1e-4f);
    EXPECT_EQ(first->GetComponent<ExplosionVFX>()->ParticleName(), "PrimalBullet");
    target->GetObject().Destroy();
    world.Step(80);

    FakeTarget* block = Target("EndGameBlock", {0, 0, 6});
    block->GetObject().GetTransform().SetLocalScale({1, 1, 2});  // near face at z 5
    attack.Shoot();
    world.Step(12);
    engine::Object* atBlock = nullptr;
    for (engine::Object* c : pool->GetTransform().Children())
        if (c->ActiveSelf() && c->GetComponent<ExplosionVFX>()) atBlock = c;
    ASSERT_NE(atBlock, nullptr);
    // Centre 6 less half the depth of 2 puts the near face at 5; the explosion stands one unit in
    // front of that, at 4.
    EXPECT_NEAR(glm::distance(atBlock->GetTransform().Position(), Vec3(0, 0, 4)), 0, 1e-4f);
}

TEST_F(Shooting, FaultyTargetsDoNotKeepTheBulletFlying) {
    engine::ScopedLogCapture log;
    // Tagged as a target but carrying none.
    engine::Object* bare = world.CreateObject("BareGate");
    bare->SetTag("Gate");
    bare->GetTransform().SetPosition({0, 0, 3});
    bare->AddComponent<engine::BoxCollider>();
    PlayerBulletController* bullet = attack.Shoot();
    // The Gate tag makes the bullet look for a target; finding none costs a warning, and the
    // bullet still goes back.
    world.Step(8);
    EXPECT_FALSE(bullet->GetObject().ActiveSelf());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no ITargetable"));
    bare->Destroy();
    world.Step(45);

    FakeTarget* target = Target("Targetable", {0, 0, 3});
    target->throws = true;
    bullet = attack.Shoot();
    // The throw comes out of the hit itself: the hit is recorded once, the exception is logged
    // instead of leaving Step, and the bullet goes back all the same.
    world.Step(8);
    EXPECT_EQ(target->hits.size(), 1u);
    EXPECT_FALSE(bullet->GetObject().ActiveSelf());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "target broke"));
}

TEST_F(Shooting, NothingToFireWithGivesNoShot) {
    engine::ScopedLogCapture log;
    spawn->Destroy();
    // config still refers to the destroyed spawn point after this step; Shoot has to notice that
    // it is gone and return null.
    world.Step();
    EXPECT_EQ(attack.Shoot(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_bulletSpawnTransform"));

    config.SetBulletSpawnTransform(world.CreateObject("Spawn2"));
    attack.SetBulletTag("Spark");  // pooled, but not a bullet
    // The pool does supply a Spark copy, so Shoot has to return it when the bullet component is
    // missing, or each failed shot would leave one active.
    EXPECT_EQ(attack.Shoot(), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no PlayerBulletController"));
    EXPECT_EQ(ActiveCopies(*pool, "SparkTemplate"), 0) << "handed straight back";
}

TEST_F(Shooting, AttackEventOfTheClipReachesTheRelay) {
    int fired = 0;
    auto token = Tavrin::Game::Scripts::PlayerAnimationEventController::AttackEventFired.Subscribe([&] { ++fired; });
    engine::Object* model = world.CreateObject("Model");
    model->AddComponent<Tavrin::Game::Scripts::PlayerAnimationEventController>();
    engine::AnimationClipEvent e;
    // The clip event finds its receiver by this name, and the relay raises its own event once for
    // it.
    e.functionName = "FireAttackEvent";
    EXPECT_EQ(engine::AnimationEvents::Dispatch(*model, e), 1);
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace runner_test
