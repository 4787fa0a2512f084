/*
 * Exercises the render components without checking pixels: materials, particles, trails, damage
 * numbers and liquid volumes are set up in a World and read back, with Step advancing those that
 * change over time. Expected values come from counting frames of 1/60 second, so 30 steps stand
 * for half a second. RenderRegistry is the shared list where components appear, and its sizes show
 * whether they joined and left.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/render/DamageNumbers.h"
#include "engine/render/LiquidVolume.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/TrailRenderer.h"

namespace {

using engine::Color;

// Stands in for the scene reader.
struct MaterialNameSetter {
    template <class T>
    void Field(const char* key, T& field) {
        // Just the std::string keyed "material" is written, which gives a renderer a name nobody
        // registered. if constexpr keeps the assignment from being compiled for other field types.
        if constexpr (std::is_same_v<T, std::string>)
            if (std::string(key) == "material") field = "Missing";
    }
};

TEST(Material, SharedUntilChangedThroughOneRenderer) {
    engine::World world;
    auto& registry = world.GetSystem<engine::RenderRegistry>();
    auto green = std::make_shared<engine::Material>("Green", Color::Green());
    registry.RegisterMaterial(green);
    auto* a = world.CreateObject("A")->AddComponent<engine::MeshRenderer>(engine::PrimitiveShape::Sphere);
    auto* b = world.CreateObject("B")->AddComponent<engine::MeshRenderer>();
    a->SetSharedMaterial(green);
    b->SetSharedMaterial(green);
    // The first MaterialInstance call gives this renderer a copy of its own and the second works
    // on that same copy, so both changes apply to a while green and b stay as they were.
    a->MaterialInstance().SetColor(Color::Red());
    a->MaterialInstance().SetMainTextureOffset({0, -0.5f});
    EXPECT_EQ(a->DrawMaterial()->GetColor(), Color::Red());
    EXPECT_EQ(b->DrawMaterial()->GetColor(), Color::Green());
    EXPECT_EQ(green->GetColor(), Color::Green());
    // Changing the asset reaches every renderer still sharing it.
    green->SetColor(Color::Blue());
    EXPECT_EQ(b->DrawMaterial()->GetColor(), Color::Blue());
    EXPECT_EQ(registry.MeshRenderers().size(), 2u);
    b->GetObject().SetActive(false);
    EXPECT_EQ(registry.MeshRenderers().size(), 1u);
}

TEST(Material, UnknownNameWarnsAndDrawsNothing) {
    engine::ScopedLogCapture capture;
    engine::World world;
    auto* r = world.CreateObject("A")->AddComponent<engine::MeshRenderer>();
    MaterialNameSetter setter;
    r->Fields(setter);
    EXPECT_EQ(r->DrawMaterial(), nullptr);
    EXPECT_TRUE(capture->Contains(engine::LogLevel::Warning, "material 'Missing'"));
    EXPECT_EQ(r->MaterialInstance().GetColor(), Color::White());  // a default copy
}

// Keeps one World per test; Make builds a particle object in it with a 10 second lifetime, long
// enough that no particle dies during the counting cases.
class ParticleTest : public ::testing::Test {
protected:
    engine::ParticleSystem* Make(bool looping, float duration, float rate, std::vector<engine::ParticleBurst> bursts = {}) {
        auto* o = world.CreateObject("Fx");
        // Activation starts playback, so the settings are applied while the object is inactive and
        // are in place when emission begins.
        o->SetActive(false);
        auto* p = o->AddComponent<engine::ParticleSystem>();
        p->SetLooping(looping);
        p->SetDuration(duration);
        p->SetStartLifetime(10);
        p->Emission().rateOverTime = rate;
        p->Emission().bursts = std::move(bursts);
        o->SetActive(true);  // play on activate
        return p;
    }
    engine::World world;
};

TEST_F(ParticleTest, EmissionCountsFollowRateAndBursts) {
    struct Case {
        const char* name;
        bool looping;
        float duration;
        float rate;
        std::vector<engine::ParticleBurst> bursts;
        int frames;
        int expected;
    };
    // In the repeats case, bursts of 5 fire at 0.1, 0.3 and 0.5 s, giving 15 within 60 frames. The
    // looping burst has 80 frames, about 1.33 s, so it fires at 0, 0.5 and 1.0 s for 3 * 4 = 12.
    // The one-shot runs for 3 s but emits for 1 s, hence 10.
    const Case cases[] = {
        {"rate for one second", true, 5, 10, {}, 60, 10},
        {"rate for half a second", true, 5, 30, {}, 30, 15},
        {"one-shot stops at its duration", false, 1, 10, {}, 180, 10},
        {"burst at the start", false, 1, 0, {{0, 25, 1, 0}}, 5, 25},
        {"burst with repeats", false, 1, 0, {{0.1f, 5, 3, 0.2f}}, 60, 15},
        {"looping burst every cycle", true, 0.5f, 0, {{0, 4, 1, 0}}, 80, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* p = Make(c.looping, c.duration, c.rate, c.bursts);
        world.Step(c.frames);
        EXPECT_EQ(p->ParticleCount(), c.expected);
        p->GetObject().Destroy();
        world.Step();
    }
}

TEST_F(ParticleTest, PlayStopClearAndLifetimes) {
    auto* p = Make(false, 0.5f, 20);
    // Replaces the 10 s lifetime from Make before a step has run, so particles emitted during the
    // 0.5 s duration are gone by 1.5 s; the 120 steps below reach 2 s.
    p->SetStartLifetime(1);
    EXPECT_TRUE(p->IsPlaying());
    world.Step(30);
    EXPECT_EQ(p->ParticleCount(), 10);
    EXPECT_TRUE(p->IsPlaying());  // its particles still live
    world.Step(90);
    EXPECT_EQ(p->ParticleCount(), 0);
    EXPECT_FALSE(p->IsPlaying());
    p->Play();
    world.Step(6);
    p->Stop();
    // Six frames at 20 per second is 0.1 s, about 2 particles, and with a 1 s life none can expire
    // in the next six frames.
    const int left = p->ParticleCount();
    world.Step(6);
    EXPECT_EQ(p->ParticleCount(), left);  // stopped: no new ones, old ones live on
    p->Clear();
    EXPECT_EQ(p->ParticleCount(), 0);
    // Pooled: deactivating clears, reactivating plays afresh.
    p->Play();
    world.Step(3);
    p->GetObject().SetActive(false);
    EXPECT_EQ(p->ParticleCount(), 0);
    p->GetObject().SetActive(true);
    EXPECT_TRUE(p->IsPlaying());
    EXPECT_FLOAT_EQ(p->Time(), 0);
}

TEST_F(ParticleTest, SimulationIsDeterministicAndColoursFollowTheGradient) {
    // Each call builds its own World from the seed, so the runs share no random state; the colour
    // is worked out before that World goes away.
    auto run = [](std::uint32_t seed) {
        engine::World w({.seed = seed});
        auto* p = w.CreateObject("Fx")->AddComponent<engine::ParticleSystem>();
        p->SetStartColor({1, 1, 1, 1});
        p->ColorOverLifetime().enabled = true;
        p->ColorOverLifetime().color = engine::Gradient(Color::Red(), Color::Blue().WithAlpha(0));
        w.Step(30);
        std::vector<engine::Vec3> positions;
        for (const auto& q : p->Particles()) positions.push_back(q.position);
        const auto& first = p->Particles()[0];
        return std::make_pair(positions, p->ParticleColor(first));
    };
    const auto [a, colour] = run(7);
    EXPECT_EQ(a, run(7).first);
    EXPECT_NE(a, run(8).first);
    // At 10 per second the first particle left on frame 6: 24 frames into a 5 s life.
    const float t = (24.0f / 60.0f) / 5.0f;
    // t is 0.4 / 5 = 0.08, so red and alpha have fallen to 0.92 and blue has risen to 0.08.
    EXPECT_NEAR(colour.r, 1 - t, 1e-3f);
    EXPECT_NEAR(colour.b, t, 1e-3f);
    EXPECT_NEAR(colour.a, 1 - t, 1e-3f);
}

TEST(Trail, RecordsPointsAsTheObjectMovesAndForgetsOldOnes) {
    engine::World world;
    auto* o = world.CreateObject("Orb");
    auto* trail = o->AddComponent<engine::TrailRenderer>();
    trail->SetTime(0.2f);
    trail->SetMinVertexDistance(0.5f);
    for (int i = 0; i < 20; ++i) {
        o->GetTransform().SetPosition({0, 0, 0.25f * static_cast<float>(i)});
        world.Step();
    }
    // Every second frame moves it far enough (frames 1, 3, ... 19); after frame 20 only those
    // of the last 0.2 s (frames 9 to 19) are left.
    const auto& points = trail->Points();
    ASSERT_EQ(points.size(), 6u);
    // The last point is from i = 18, at 0.25 * 18 = 4.5; the final position 4.75 is 0.25 further,
    // short of the 0.5 minimum.
    EXPECT_FLOAT_EQ(points.back().position.z, 4.5f);
    for (std::size_t i = 1; i < points.size(); ++i) EXPECT_GE(glm::length(points[i].position - points[i - 1].position), 0.5f - 1e-5f);
    trail->SetColors(Color::Red(), Color::Blue());
    EXPECT_EQ(trail->ColorAt(0), Color::Red());
    o->SetActive(false);
    o->SetActive(true);
    EXPECT_TRUE(trail->Points().empty());  // a reused object does not streak
}

TEST(DamageNumbersTest, SpawnFollowRiseAndExpire) {
    engine::World world;
    auto* enemy = world.CreateObject("Enemy");
    enemy->GetTransform().SetPosition({0, 0, 5});
    auto* effect = world.CreateObject("HitText")->AddComponent<engine::DamageNumberEffect>();
    effect->Style().lifetime = 0.5f;
    effect->Style().riseDistance = 2;
    auto& numbers = world.GetSystem<engine::DamageNumbers>();
    const auto followed = effect->Spawn({0, 1, 5}, -12.5f, &enemy->GetTransform());
    const auto fixed = effect->Spawn({3, 0, 0}, 40);
    ASSERT_NE(numbers.Find(followed), nullptr);
    EXPECT_STREQ(numbers.Find(followed)->Text(), "-12.5");
    EXPECT_STREQ(numbers.Find(fixed)->Text(), "40");
    EXPECT_FLOAT_EQ(numbers.Find(fixed)->Lifetime(), 0.5f);
    // The number was spawned 1 above the enemy and keeps that offset: height 0 + 1, plus half of
    // the rise of 2, makes y = 2 after 15 of its 30 frames of life.
    enemy->GetTransform().SetPosition({1, 0, 6});
    world.Step(15);  // halfway
    const auto* d = numbers.Find(followed);
    ASSERT_NE(d, nullptr);
    EXPECT_NEAR(d->Progress(), 0.5f, 1e-4f);
    EXPECT_NEAR(d->position.x, 1, 1e-5f);
    EXPECT_NEAR(d->position.y, 2, 1e-3f);
    EXPECT_NEAR(d->position.z, 6, 1e-5f);
    // The followed object goes: the number stays where it was last seen.
    enemy->Destroy();
    world.Step();
    EXPECT_NEAR(numbers.Find(followed)->position.x, 1, 1e-5f);
    // With 15 + 1 frames gone, 14 more make 30, which is the 0.5 s lifetime.
    world.Step(14);
    EXPECT_EQ(numbers.Find(followed), nullptr);
    EXPECT_TRUE(numbers.Active().empty());
}

TEST(LiquidVolumeTest, LevelStaysBetweenEmptyAndFull) {
    engine::World world;
    auto* liquid = world.CreateObject("Orb")->AddComponent<engine::LiquidVolume>();
    // Values outside 0 to 1 are clamped, and NaN, for which ordinary range comparisons are false,
    // has to come out as 0.
    for (const auto& [in, out] : {std::pair{0.3f, 0.3f}, {1.5f, 1.0f}, {-2.0f, 0.0f}, {NAN, 0.0f}}) {
        liquid->SetLevel(in);
        EXPECT_FLOAT_EQ(liquid->Level(), out);
    }
    EXPECT_EQ(world.GetSystem<engine::RenderRegistry>().LiquidVolumes().size(), 1u);
}

}  // namespace
