/*
 * Gives creature tests a complete small game: saved preferences, player stats, an object pool, an
 * upgrade ladder, feature values and a creature queue in one world. A test usually calls
 * MakeQueue, which builds these parts in order and runs their first frame, then steps game time
 * and reads the attacks that TestMonling noted. Much of the state involved is static, so it is
 * cleared both before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/CreatureTypes.h"
#include "game/creatures/MonlingBehavior.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/MonlingTagByLevel.h"
#include "game/progression/FeatureController.h"
#include "game/progression/UpgradeController.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace creature_test {

using Game::Scripts::Models::PlayerData;
using Tavrin::Game::Scripts::MonlingQueueController;
using Monling = Tavrin::Game::Scripts::Abstract::BaseMonlingBehavior;

// A creature whose attacks are noted instead of animated; the test ends its cycles by hand.
class TestMonling : public Monling {
public:
    // Shared by all test creatures. Entries at the same index in both lists belong to the same
    // attack, so the lists must be filled and cleared together. The pointers are not owned.
    static inline std::vector<TestMonling*> attacks;
    static inline std::vector<float> multipliers;

    void Attack(float attackSpeedMultiplier) override {
        attacks.push_back(this);
        multipliers.push_back(attackSpeedMultiplier);
    }

    // Visits only the base class's fields; the attack lists are static and no part of a creature's
    // data.
    template <class Archive>
    void Fields(Archive& ar) {
        Monling::Fields(ar);
    }
};

// A world with a started stat store, the creature upgrade ladder (coefficient 10 x level, price 1),
// feature values, and a pool of test creatures under the 21 tier tags, each with a model child and
// front and back offsets of 1.
class CreatureTest : public ::testing::Test {
protected:
    // Starts with a reset so that leftovers of an earlier test cannot reach this one. The currency
    // is far more than the 30 ladder stages cost at a price of 1 each.
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterCreatureTypes();
        engine::ComponentRegistry::Register<TestMonling>();
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        PlayerData::Instance().SetCurrencyAmount(1000000);
    }
    // Shuts the world down before the reset, so that objects being torn down still find the events
    // and static data they use.
    void TearDown() override {
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
        TestMonling::attacks.clear();
        TestMonling::multipliers.clear();
    }

    engine::Object* MonlingTemplate(const std::string& tag, float sideOffset = 0) {
        engine::Object* o = world.CreateObject(tag);
        auto* monling = o->AddComponent<TestMonling>();
        monling->SetMonlingModel(world.CreateObject("Model", o));
        engine::Object* origin = world.CreateObject("Origin", o);
        origin->GetTransform().SetLocalPosition({0, 1, 0.5f});
        monling->SetShootingOrigin(origin);
        monling->SetOffsets({1, 1, sideOffset});
        monling->SetBulletTag("Blue");
        // Switched off last, after the component and children are in place, so the pool receives a
        // finished, inactive template.
        o->SetActive(false);
        return o;
    }

    // Built on the next step; extra templates go to the tags' pool entries before it.
    ObjectPool& MakePool(const std::vector<std::pair<std::string, engine::Object*>>& extra = {}) {
        auto* p = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        // The order matters: the pool keeps the first entry of a tag, so an extra template with a
        // tier's tag takes the place of the default one pushed below.
        for (const auto& [tag, t] : extra) p->pools.push_back({tag, t, 2});
        for (const auto& [k, tag] : Tavrin::Game::Scripts::Models::MonlingTagByLevel::Table())
            p->pools.push_back({tag, MonlingTemplate(tag), 1});
        return *p;
    }

    UpgradeController& MakeUpgrades(int savedCreatureLevel) {
        // The level is saved before the controller exists, so it is already there when the
        // controller starts.
        PlayerData::Instance().SetVimbleUpgradeLevel(savedCreatureLevel);
        auto* upgrades = world.CreateObject("UpgradeController")->AddComponent<UpgradeController>();
        UpgradableFeature ladder;
        ladder.featureName = EFeature::VimbleUpgrade;
        // Stage i sits at index i - 1: the third stage has price 1 and coefficient 30.
        for (int i = 1; i <= 30; ++i) ladder.featureStages.push_back({1, 10.0f * i});
        upgrades->upgradableFeaturesList = {ladder};
        return *upgrades;
    }

    // Pool, upgrades at the saved level, feature values and a queue, after their first frame.
    MonlingQueueController& MakeQueue(int savedCreatureLevel = 1) {
        MakePool();
        MakeUpgrades(savedCreatureLevel);
        features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
        engine::Object* player = world.CreateObject("Player");
        player->SetTag("Player");
        // The queue's object is a child of the one tagged Player.
        auto* queue = world.CreateObject("Queue", player)->AddComponent<MonlingQueueController>();
        world.Step();
        return *queue;
    }

    // Needs MakeQueue to have run, since features is null until then.
    void SetAttackSpeed(float m) { features->AttackSpeedFeature()->SetAttackSpeedFromUpgradeLevel(m); }

    // An empty slot is listed as -1 so that positions are kept: a level 2 creature followed by a
    // gap gives 2, -1.
    static std::vector<int> Levels(const MonlingQueueController& q) {
        std::vector<int> out;
        for (const auto& r : q.MonlingQueue()) out.push_back(r ? r->GetLevel() : -1);
        return out;
    }

    // Game seconds until the next attack (or the limit when none came).
    double StepUntilAttack(double limit) {
        // Compares against the count at the start, so earlier attacks do not end the wait. The
        // time returned includes the whole frame in which the attack came.
        const std::size_t before = TestMonling::attacks.size();
        const double start = world.GetTime().GameTime();
        while (TestMonling::attacks.size() == before && world.GetTime().GameTime() - start < limit) world.Step();
        return world.GetTime().GameTime() - start;
    }

    // Runs whole frames, so it may pass the end by part of a frame. The small tolerance stops
    // rounding in the summed frame times from causing one extra step.
    void StepSeconds(double seconds) {
        const double end = world.GetTime().GameTime() + seconds;
        while (world.GetTime().GameTime() < end - 1e-9) world.Step();
    }

    // Declared before the world, so it is built first and destroyed last, and is present for the
    // world's whole life.
    engine::ScopedPreferencesStore store;
    engine::World world;
    FeatureController* features = nullptr;
};

}  // namespace creature_test
