/*
 * Tests effects that are spawned from an object pool by tag, timed, and handed back, and the
 * colour table that recolours them by name. The Effects fixture writes a table with red entries
 * and steps the world once, because spawning needs a built pool. Its tests then step the world, at
 * 1/60 s a step, just past a duration to see the effect return. The ParticleColorTable tests use
 * no fixture; the table is shared static state, so they reset it themselves.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "game/runner/effects/ParticleColorsSO.h"
#include "game/runner/effects/VFXSpawner.h"
#include "tests/game/runner/RunnerFixture.h"

namespace runner_test {
namespace {

class Effects : public RunnerTest {
protected:
    void SetUp() override {
        RunnerTest::SetUp();
        data.WriteRedTable();
        pool = &MakePool();
        world.Step();  // builds the pool
    }
    TempData data;
    ObjectPool* pool = nullptr;
};

TEST_F(Effects, ExplosionIsRecolouredPlacedAndGivenBackAfterItsDuration) {
    // The name serves two lookups in the colour table: "Red" gives the gradient and "RedExplosion"
    // the start colour.
    engine::Object* e = VFXSpawner::SpawnExplosion("Red", {1, 2, 3}, {0, 90, 0}, 0.5f);
    ASSERT_NE(e, nullptr);
    EXPECT_TRUE(e->ActiveSelf());
    EXPECT_NEAR(glm::distance(e->GetTransform().Position(), engine::Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(e->GetTransform().EulerAngles().y, 90.0f, 1e-3f);

    auto* explosion = e->GetComponent<ExplosionVFX>();
    EXPECT_EQ(explosion->ParticleName(), "Red");
    engine::ParticleSystem* burst = explosion->Particles()[0].Get();
    engine::ParticleSystem* white = explosion->Particles()[1].Get();
    ExpectRedGradient(burst->ColorOverLifetime().color);  // gradient by the name
    EXPECT_EQ(burst->StartColor(), kDarkRed) << "start colour by the name + Explosion";
    EXPECT_EQ(white->StartColor(), engine::Color::White()) << "a white start colour is kept";
    EXPECT_EQ(white->ColorOverLifetime().color, engine::Gradient::Solid(kGrey)) << "module off: gradient kept";

    world.Step(29);  // 0.483 s
    EXPECT_TRUE(e->ActiveSelf());
    // These two steps make 31 in all, or 0.517 s. The duration of 0.5 s is exactly 30 steps, so
    // checking at 29 and 31 keeps rounding from deciding the result.
    world.Step(2);
    EXPECT_FALSE(e->ActiveSelf());
    EXPECT_EQ(e->GetTransform().ParentObject(), &pool->GetObject());
}

TEST_F(Effects, ParentedEffectSitsAtItsOffsetAndReturnsToTheRotation) {
    engine::Object* gate = world.CreateObject("Gate");
    gate->GetTransform().SetPosition({10, 0, 0});
    // Read before the spawn, since a parented effect leaves the queue at once and rejoins it only
    // when its time is up.
    const std::size_t rotation = pool->QueueSize("Spark");

    engine::Object* e = VFXSpawner::SpawnVFX("Spark", gate->GetTransform(), engine::Vec3(0, 1, 0), 0.25f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->GetTransform().ParentObject(), gate);
    EXPECT_EQ(e->GetTransform().LocalPosition(), engine::Vec3(0, 1, 0));
    EXPECT_EQ(pool->QueueSize("Spark"), rotation - 1) << "taken out of the rotation while parented";

    // 16 steps are 0.267 s, one step more than the 0.25 s duration.
    world.Step(16);
    EXPECT_FALSE(e->ActiveSelf());
    EXPECT_EQ(e->GetTransform().ParentObject(), &pool->GetObject());
    EXPECT_EQ(pool->QueueSize("Spark"), rotation) << "back in the rotation, so the pool does not grow per hit";

    // Many hits in turn reuse the same few objects.
    const std::size_t children = pool->GetTransform().Children().size();
    // Ten steps (0.167 s) outlast each 0.1 s effect, so every copy is back under the pool before
    // the next spawn. A copy that stayed with the gate, or a new one made per hit, would change
    // the child count.
    for (int i = 0; i < 5; ++i) {
        VFXSpawner::SpawnVFX("Spark", gate->GetTransform(), engine::Vec3(0), 0.1f);
        world.Step(10);
    }
    EXPECT_EQ(pool->GetTransform().Children().size(), children);
}

TEST_F(Effects, EffectWhoseParentDiesBeforeItsTimeIsSimplyGone) {
    engine::Object* gate = world.CreateObject("Gate");
    // Held as a Ref because the object is destroyed during the test: the Ref then tests false,
    // where a raw pointer would dangle.
    engine::Ref<engine::Object> e = VFXSpawner::SpawnVFX("Spark", gate->GetTransform(), engine::Vec3(0), 0.2f);
    ASSERT_TRUE(e);
    gate->Destroy();
    world.Step();
    EXPECT_FALSE(e);
    engine::ScopedLogCapture log;
    // 20 steps (0.333 s) run past the 0.2 s at which the effect would have been given back. Its
    // end must pass without an exception although the object is gone.
    world.Step(20);
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 0);
    EXPECT_NE(VFXSpawner::SpawnVFX("Spark", engine::Vec3(0), engine::math::Identity(), 0.1f), nullptr)
        << "the pool skips the dead copy";
}

TEST_F(Effects, PositionVariantsPlaceAndTimeTheirEffects) {
    engine::Object* marker = world.CreateObject("Marker");
    marker->GetTransform().SetPosition({4, 0, 7});
    engine::Object* byQuat = VFXSpawner::SpawnVFX("Spark", marker->GetTransform(), engine::math::Euler(0, 45, 0), 0.1f);
    ASSERT_NE(byQuat, nullptr);
    EXPECT_EQ(byQuat->GetTransform().Position(), engine::Vec3(4, 0, 7));
    engine::Object* untimed = VFXSpawner::SpawnVFX("Spark", marker->GetTransform(), engine::math::Identity());
    ASSERT_NE(untimed, nullptr);
    // Half a second is five times the timed effect's 0.1 s, so only the copy spawned without a
    // duration can still be active.
    world.Step(30);
    EXPECT_FALSE(byQuat->ActiveSelf());
    EXPECT_TRUE(untimed->ActiveSelf()) << "the untimed variant stays";
}

TEST_F(Effects, UnknownTagGivesNothing) {
    engine::ScopedLogCapture log;
    EXPECT_EQ(VFXSpawner::SpawnVFX("Nope", engine::Vec3(0), engine::Vec3(0), 1.0f), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Nope"));
}

TEST_F(Effects, DiceRollBounds) {
    // With a chance of (p - 1) / 99, 100 gives 1 and 1 gives 0. Values beyond these ends must
    // behave like the ends, and 200 rolls each would expose a rare wrong result.
    for (int p : {100, 250}) {
        for (int i = 0; i < 200; ++i) ASSERT_TRUE(VFXSpawner::IsDiceRollSuccesfull(p)) << p;
    }
    for (int p : {1, 0, -5}) {
        for (int i = 0; i < 200; ++i) ASSERT_FALSE(VFXSpawner::IsDiceRollSuccesfull(p)) << p;
    }
    int hits = 0;
    // 990 rolls at 49/99 give 490 expected hits. The standard deviation is about 16, so the margin
    // of 80 is some five deviations and a chance failure is very unlikely.
    for (int i = 0; i < 990; ++i) hits += VFXSpawner::IsDiceRollSuccesfull(50) ? 1 : 0;
    EXPECT_NEAR(hits, 490, 80) << "p succeeds with (p - 1) / 99";

    engine::Object* marker = world.CreateObject("Marker");
    // The last argument is the chance: 0 must yield null and 100 an effect. The second call also
    // covers the overload that takes a transform for the rotation.
    EXPECT_EQ(VFXSpawner::SpawnCertainVFXRandomly("Spark", marker->GetTransform(), engine::math::Identity(), 1, 0),
              nullptr);
    EXPECT_NE(VFXSpawner::SpawnCertainVFXRandomly("Spark", marker->GetTransform(), marker->GetTransform(), 1, 100),
              nullptr);
}

TEST_F(Effects, NameMissingFromTheTableLeavesColoursAndWarnsOnce) {
    engine::ScopedLogCapture log;
    engine::Object* e = VFXSpawner::SpawnExplosion("Blue", engine::Vec3(0), engine::Vec3(0), 1);
    ASSERT_NE(e, nullptr);
    engine::ParticleSystem* burst = e->GetComponent<ExplosionVFX>()->Particles()[0].Get();
    EXPECT_EQ(burst->StartColor(), kGrey);
    EXPECT_EQ(burst->ColorOverLifetime().color, engine::Gradient::Solid(kGrey));
    VFXSpawner::SpawnExplosion("Blue", engine::Vec3(0), engine::Vec3(0), 1);
    // Two spawns look up two missing names each, yet only two warnings appear, because a name is
    // reported on its first miss only.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 2) << "one for \"Blue\", one for \"BlueExplosion\"";
}

TEST(ParticleColorTable, MissingOrWrongAssetLeavesTheTableEmptyAndIsTriedOnce) {
    engine::detail::EventBase::ClearAll();
    ParticleColors::ResetForTests();
    TempData data;
    engine::World world;
    engine::ScopedLogCapture log;
    EXPECT_EQ(ParticleColors::GetParticleConfig("Red"), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "ParticleColorsSO"));
    // The table now exists on disk, but the failed first load is remembered, so the lookup still
    // finds nothing until a reset.
    data.WriteRedTable();
    EXPECT_EQ(ParticleColors::GetParticleConfig("Red"), nullptr) << "loaded once per run, whatever the result";
    // Without this reset the remembered failure would carry over into the next test that looks up
    // a colour.
    ParticleColors::ResetForTests();
}

TEST(ParticleColorTable, BadDataNamesTheFieldAndTheFirstOfANameWins) {
    ParticleColors::ResetForTests();
    {
        TempData data;
        // The colour here has three numbers. The entry must be refused with an error that names
        // the field, not loaded with a made-up value.
        data.Write("ParticleColorsSO", R"({"type": "ParticleColorsSO", "fields": {"_particleConfigs": [
            {"_particleName": "Red", "_startColor": [255, 0, 0]}]}})");
        engine::ScopedLogCapture log;
        EXPECT_EQ(ParticleColors::GetParticleConfig("Red"), nullptr);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "_startColor"));
    }
    ParticleColorsSO table;
    // Filled in directly, without a file. The second "A" is shadowed by the first, so kRed is
    // returned and kGrey is never seen, while "a" is a separate name because the lookup is
    // case-sensitive.
    table._particleConfigs = {{"A", {}, kRed}, {"A", {}, kGrey}, {"a", {}, kDarkRed}};
    ASSERT_NE(table.GetParticleConfig("A"), nullptr);
    EXPECT_EQ(table.GetParticleConfig("A")->StartColor(), kRed);
    EXPECT_EQ(table.GetParticleConfig("a")->StartColor(), kDarkRed);
    EXPECT_EQ(table.GetParticleConfig("B"), nullptr);
    ParticleColors::ResetForTests();
}

TEST(ParticleColorTable, ShippedTableHoldsTheCharactersColourNames) {
    ParticleColors::ResetForTests();
    // Drops assets cached by earlier tests, so the table is really read here and any complaint
    // about it lands in the log checked below.
    engine::Assets::ClearCache();
    engine::ScopedLogCapture log;
    for (const char* name : {"PrimalBullet", "PrimalBulletExplosion", "AdvancedBullet", "AdvancedBulletExplosion"})
        EXPECT_NE(ParticleColors::GetParticleConfig(name), nullptr) << name;
    EXPECT_TRUE(log->Entries().empty());
    ParticleColors::ResetForTests();
}

}  // namespace
}  // namespace runner_test
