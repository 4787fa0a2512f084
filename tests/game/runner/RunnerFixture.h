/*
 * Gives shooting and effect tests a world, a colour table on disk and small hand-built templates
 * to pool. RunnerTest clears the static events and colours and registers the types before a test
 * makes objects; MakePool then builds three templates and hands them to a pool, which needs one
 * world step before its copies exist. FakeTarget stands at the receiving end and records what hits
 * it. Particles mostly start grey, which is neither of the table's reds, so recolouring shows up
 * in a comparison.
 */
#pragma once

#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/scene/Assets.h"
#include "engine/scene/DataFolder.h"
#include "engine/types/EngineTypes.h"
#include "game/core/ObjectPool.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/effects/ExplosionVFX.h"
#include "game/runner/effects/ParticleColors.h"
#include "game/runner/shooting/ITargetable.h"
#include "game/runner/shooting/PlayerBulletController.h"
#include "game/runner/shooting/ShootingTypes.h"

namespace runner_test {

inline const engine::Color kRed{1, 0, 0, 1};
inline const engine::Color kDarkRed{0.5f, 0, 0, 1};
inline const engine::Color kGrey{0.5f, 0.5f, 0.5f, 1};

// The "Red" entry's gradient: red at the start, dark red at the end.
inline void ExpectRedGradient(const engine::Gradient& g) {
    EXPECT_EQ(g.Evaluate(0), kRed);
    EXPECT_EQ(g.Evaluate(1), kDarkRed);
}

// A data folder of the test's own holding a small colour table.
class TempData : public test_support::TempDataFolder {
public:
    TempData() : TempDataFolder("runner") {}
    // Adds the extension itself, so callers pass the bare name: "ParticleColorsSO" becomes
    // ParticleColorsSO.json.
    void Write(const std::string& name, const std::string& text) const { WriteResource(name + ".json", text); }
    // "Red": red-to-dark-red gradient, red start; "RedExplosion": dark-red start.
    void WriteRedTable() const {
        // "RedExplosion" has a start colour but no gradient, so the table covers both kinds of
        // entry. Gradient keys carry three channels and start colours four, yet ExpectRedGradient
        // compares with alpha 1.
        Write("ParticleColorsSO", R"({"type": "ParticleColorsSO", "fields": {"_particleConfigs": [
            {"_particleName": "Red", "_colorOverLifetime": {"colorKeys": [{"color": [1, 0, 0], "time": 0},
                {"color": [0.5, 0, 0], "time": 1}]}, "_startColor": [1, 0, 0, 1]},
            {"_particleName": "RedExplosion", "_startColor": [0.5, 0, 0, 1]}]}})");
    }
};

// A target that records its hits; may be told to throw.
class FakeTarget : public engine::Component, public ITargetable {
public:
    void TakeDamage(float power, std::function<void()> onFinished) override {
        // Recorded before the throw, so a hit on a throwing target still appears in hits. The
        // callback is noted but not called.
        hits.push_back(power);
        // Sticky: once a hit has brought a callback, a later hit with a null one does not clear
        // the flag.
        hadCallback = hadCallback || static_cast<bool>(onFinished);
        if (throws) throw std::runtime_error("target broke");
    }
    engine::Vec3 GetExplosionPosition() const override { return explosionAt; }
    bool IsDead() const override { return false; }

    std::vector<float> hits;
    bool hadCallback = false;
    bool throws = false;
    engine::Vec3 explosionAt{0, 1, 5};
};

// A world with the runner's types, a pool of bullets ("PlayerBullet", 2), explosions
// ("Explosion", 2) and sparks ("Spark", 2), and a fresh colour table.
class RunnerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The events and colours are static and outlive a test, so they are cleared on the way in
        // as well as on the way out.
        Reset();
        engine::RegisterEngineTypes();
        RegisterEffectTypes();
        RegisterShootingTypes();
    }
    void TearDown() override {
        // The world goes down before the static state is cleared, so its objects are torn down
        // while that state is still there.
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        ParticleColors::ResetForTests();
    }

    // A particle system child of `parent`.
    engine::ParticleSystem* Particles(engine::Object* parent, const std::string& name, engine::Color start,
                                      bool colorOverLifetime) {
        auto* ps = world.CreateObject(name, parent)->AddComponent<engine::ParticleSystem>();
        ps->SetStartColor(start);
        ps->ColorOverLifetime().enabled = colorOverLifetime;
        // Set even when the module is disabled, so a test can tell an untouched gradient from a
        // replaced one.
        ps->ColorOverLifetime().color = engine::Gradient::Solid(kGrey);
        return ps;
    }

    engine::Object* BulletTemplate() {
        engine::Object* o = world.CreateObject("BulletTemplate");
        auto* bullet = o->AddComponent<PlayerBulletController>();
        bullet->SetBulletSpeed(30);
        o->AddComponent<engine::SphereCollider>()->SetIsTrigger(true);
        bullet->BulletParticles().emplace_back(Particles(o, "Trail", kGrey, true));
        o->SetActive(false);
        return o;
    }
    engine::Object* ExplosionTemplate() {
        engine::Object* o = world.CreateObject("ExplosionTemplate");
        auto* explosion = o->AddComponent<ExplosionVFX>();
        explosion->Particles().emplace_back(Particles(o, "Burst", kGrey, true));
        // Unlike "Burst", this system is white and has its colour over lifetime off, which gives
        // one explosion both cases.
        explosion->Particles().emplace_back(Particles(o, "White", engine::Color::White(), false));
        o->SetActive(false);
        return o;
    }

    // Built on the next step.
    ObjectPool& MakePool() {
        auto* p = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        p->pools = {{"PlayerBullet", BulletTemplate(), 2},
                    {"Explosion", ExplosionTemplate(), 2},
                    {"Spark", world.CreateObject("SparkTemplate"), 2}};
        // The spark template is created inside the list, so it is switched off here through
        // back(); "Spark" must stay the last entry for this to reach it.
        p->pools.back().templateObject->SetActive(false);
        return *p;
    }

    // Active objects under the pool whose name starts with the fragment.
    int ActiveCopies(const ObjectPool& p, const std::string& fragment) const {
        int n = 0;
        // Looks at direct children only. rfind from position 0 is a prefix test: "Bullet" matches
        // "BulletTemplate" but not "PlayerBullet".
        for (engine::Object* c : p.GetTransform().Children())
            if (c->ActiveSelf() && c->Name().rfind(fragment, 0) == 0) ++n;
        return n;
    }

    FakeTarget* Target(const std::string& tag, const engine::Vec3& at) {
        engine::Object* o = world.CreateObject("Target_" + tag);
        o->SetTag(tag);
        o->GetTransform().SetPosition(at);
        o->AddComponent<engine::BoxCollider>();
        return o->AddComponent<FakeTarget>();
    }

    engine::World world;
};

}  // namespace runner_test
