/*
 * Sets up a world for coin tests with an object pool, a feature controller and helpers that build
 * coins and bodies to touch them. A coin gets the same parts whether it becomes the pool's
 * template or is placed directly in the world; only copies under the pool are seen by the counting
 * helpers. Events, coroutines and player data are static, so they are reset before and after each
 * test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/core/Event.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/core/ObjectPool.h"
#include "game/progression/FeatureController.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/endgame/EndGameTypes.h"
#include "game/runner/pickups/CollectableCoinController.h"
#include "game/runner/pickups/PickupTypes.h"
#include "game/runner/shooting/ShootingTypes.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace runner2_test {

using Game::Scripts::Models::PlayerData;

// A started stat store in memory, a world with a pool of coins ("Coin", 2) and sparkles
// ("CoinCollectVFX", 2) and a feature controller paying 5 a coin. Built on the first Step.
class CoinTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterEffectTypes();
        RegisterShootingTypes();
        RegisterPickupTypes();
        RegisterEndGameTypes();
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        pool = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        // The pool is built on the first Step, so a test that needs other pools has to change this
        // list before then.
        pool->pools = {{"Coin", CoinTemplate(), 2}, {"CoinCollectVFX", Inactive("SparkleTemplate"), 2}};
        features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
        features->CurrencyFeature()->SetIncome(5);
    }
    void TearDown() override {
        // Shutting down comes first, so whatever components leave in static state on their way out
        // is wiped by the Reset.
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
    }
    static PlayerData& Data() { return PlayerData::Instance(); }

    // Templates are switched off so that they do not act as objects in the scene themselves.
    engine::Object* Inactive(const std::string& name) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }
    // A trigger coin whose sparkle anchor sits one unit above it.
    engine::Object* CoinTemplate() {
        engine::Object* o = Inactive("CoinTemplate");
        Coin(o);
        return o;
    }
    // Turns a bare object into a coin. The anchor is a child with a local offset, so it moves
    // along: an unrotated, unscaled coin at (3, 0, 5) has its anchor at (3, 1, 5).
    CollectableCoinController* Coin(engine::Object* o) {
        o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        auto* coin = o->AddComponent<CollectableCoinController>();
        engine::Object* anchor = world.CreateObject("Anchor", o);
        anchor->GetTransform().SetLocalPosition({0, 1, 0});
        coin->SetVfxSpawnPosition(anchor);
        return coin;
    }
    // Creates the coin outside the pool, so ActiveCopies() does not count it.
    CollectableCoinController* CoinAt(const engine::Vec3& at) {
        engine::Object* o = world.CreateObject("Coin");
        o->GetTransform().SetPosition(at);
        return Coin(o);
    }
    // A solid body with the tag, far from everything until moved.
    engine::Object* Toucher(const std::string& tag) {
        engine::Object* o = world.CreateObject("Toucher_" + tag);
        o->SetTag(tag);
        o->GetTransform().SetPosition({0, 0, -100});
        o->AddComponent<engine::BoxCollider>();
        return o;
    }
    // Active copies under the pool whose name starts with the fragment.
    int ActiveCopies(const std::string& fragment) const {
        int n = 0;
        // rfind with position 0 matches only at the start of the name: "Coin" fits "CoinTemplate"
        // but not "OldCoin".
        for (engine::Object* c : pool->GetTransform().Children())
            if (c->ActiveSelf() && c->Name().rfind(fragment, 0) == 0) ++n;
        return n;
    }
    // Returns the first match in child order, or null when no copy is active.
    engine::Object* ActiveCopy(const std::string& fragment) const {
        for (engine::Object* c : pool->GetTransform().Children())
            if (c->ActiveSelf() && c->Name().rfind(fragment, 0) == 0) return c;
        return nullptr;
    }

    // Declared before the world and so destroyed after it.
    engine::ScopedPreferencesStore store;
    engine::World world;
    // Both pointers belong to the world and are set again by SetUp for each test.
    ObjectPool* pool = nullptr;
    FeatureController* features = nullptr;
};

}  // namespace runner2_test
