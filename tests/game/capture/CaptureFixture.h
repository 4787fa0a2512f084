#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/CaptureTypes.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/creatures/ConveyorBeltController.h"
#include "game/creatures/CreatureTypes.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/MonlingTagByLevel.h"
#include "game/creatures/SectionGateController.h"
#include "game/progression/FeatureController.h"
#include "game/progression/UpgradeController.h"
#include "game/runner/character/PlayerController.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace capture_test {

using Game::Scripts::Models::PlayerData;
using Tavrin::Game::Scripts::CollectableCatchorbBehavior;
using Tavrin::Game::Scripts::ConveyorBeltController;
using Tavrin::Game::Scripts::LevelableCatchorb;
using Tavrin::Game::Scripts::MonlingQueueController;
using Monling = Tavrin::Game::Scripts::Abstract::BaseMonlingBehavior;

// A creature whose attacks are only noted; tests end its cycles by hand.
class NotedMonling : public Monling {
public:
    static inline std::vector<NotedMonling*> attacks;

    void Attack(float) override { attacks.push_back(this); }

    template <class Archive>
    void Fields(Archive& ar) {
        Monling::Fields(ar);
    }
};

// A world with a started stat store and, on request, a pool of noted creatures under the tier
// tags (each with a model child, front and back offsets of 1), the creature upgrade at a saved
// level, feature values and the character ("Player", unit box) with its queue.
class CaptureTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterCreatureTypes();
        RegisterCaptureTypes();
        engine::ComponentRegistry::Register<NotedMonling>();
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
    }
    void TearDown() override {
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
        NotedMonling::attacks.clear();
    }

    engine::Object* MonlingTemplate(const std::string& tag) {
        engine::Object* o = world.CreateObject(tag);
        auto* monling = o->AddComponent<NotedMonling>();
        monling->SetMonlingModel(world.CreateObject("Model", o));
        monling->SetOffsets({1, 1, 0});
        o->SetActive(false);
        return o;
    }

    // Every tier tag but the ones left out; built on the next step.
    ObjectPool& MakePool(const std::vector<std::string>& leftOut = {}) {
        pool = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        for (const auto& [k, tag] : Tavrin::Game::Scripts::Models::MonlingTagByLevel::Table())
            if (std::find(leftOut.begin(), leftOut.end(), tag) == leftOut.end())
                pool->pools.push_back({tag, MonlingTemplate(tag), 2});
        return *pool;
    }

    // Pool, creature upgrade at the level, feature values and the character with a queue of
    // four creatures at that level, all after their first frame.
    PlayerController& MakePlayer(int creatureLevel, const std::vector<std::string>& leftOutTags = {}) {
        MakePool(leftOutTags);
        PlayerData::Instance().SetVimbleUpgradeLevel(creatureLevel);
        auto* upgrades = world.CreateObject("UpgradeController")->AddComponent<UpgradeController>();
        UpgradableFeature ladder;
        ladder.featureName = EFeature::VimbleUpgrade;
        for (int i = 1; i <= 30; ++i) ladder.featureStages.push_back({1, 10.0f * i});
        upgrades->upgradableFeaturesList = {ladder};
        world.CreateObject("FeatureController")->AddComponent<FeatureController>();

        engine::Object* o = world.CreateObject("Player");
        o->SetTag("Player");
        o->SetActive(false);
        playerCollider = o->AddComponent<engine::BoxCollider>();
        player = o->AddComponent<PlayerController>();
        player->PlayerConfiguration().SetPlayerTransform(o);
        queue = world.CreateObject("Queue", o)->AddComponent<MonlingQueueController>();
        player->SetMonlingQueue(queue);
        o->SetActive(true);
        world.Step();
        return *player;
    }

    void SetQueueLevels(const std::vector<int>& levels) {
        for (std::size_t i = 0; i < levels.size(); ++i) queue->MonlingAt(static_cast<int>(i))->SetLevel(levels[i]);
    }
    std::vector<int> QueueLevels() const {
        std::vector<int> out;
        for (const auto& r : queue->MonlingQueue()) out.push_back(r ? r->GetLevel() : -1);
        return out;
    }

    // A Catchorb with a trigger collider at the position; not yet started.
    CollectableCatchorbBehavior* MakeCatchorb(const std::vector<float>& requirements, int maxLevel,
                                              engine::Vec3 at = engine::Vec3(0)) {
        engine::Object* o = world.CreateObject("Catchorb");
        o->SetTag("Targetable");
        o->GetTransform().SetPosition(at);
        auto* collider = o->AddComponent<engine::BoxCollider>();
        collider->SetIsTrigger(true);
        auto* catchorb = o->AddComponent<CollectableCatchorbBehavior>();
        std::vector<LevelableCatchorb> levels;
        for (float r : requirements) levels.push_back({r});
        catchorb->SetLevelableCatchorbs(levels);
        catchorb->SetCatchorbMaxLevel(maxLevel);
        catchorb->SetCollider(collider);
        return catchorb;
    }

    // A started Catchorb (every level needs 10) whose creature level is the given one.
    CollectableCatchorbBehavior* CatchorbOfMonlingLevel(int monlingLevel, engine::Vec3 at = engine::Vec3(0)) {
        CollectableCatchorbBehavior* c = MakeCatchorb(std::vector<float>(10, 10.0f), 10, at);
        c->SetCatchorbLevel(monlingLevel / 5 + 1);
        world.Step();
        c->SetDamageToNextLevel(10.0f - 2.0f * static_cast<float>(monlingLevel % 5));
        EXPECT_EQ(c->GetMonlingLevel(), monlingLevel);
        return c;
    }

    void StepSeconds(double seconds) {
        const double end = world.GetTime().GameTime() + seconds;
        while (world.GetTime().GameTime() < end - 1e-9) world.Step();
    }

    engine::ScopedPreferencesStore store;
    engine::World world;
    ObjectPool* pool = nullptr;
    PlayerController* player = nullptr;
    engine::BoxCollider* playerCollider = nullptr;
    MonlingQueueController* queue = nullptr;
};

}  // namespace capture_test
