/*
 * Sets up the world, stat store, feature values and creature queue that character tests share, and
 * logs what the character does as lines of text. MakePlayer builds and activates a character, then
 * Trace subscribes to its state machine and to the controller's static signals. A test acts,
 * advances time with Steps and compares the lines that TakeTrace hands over. Derived fixtures can
 * build a character of their own and call Trace on it after activation.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/progression/FeatureController.h"
#include "game/runner/character/CharacterTypes.h"
#include "game/runner/character/PlayerController.h"
#include "game/runner/pickups/PickupTypes.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace character_test {

using Game::Scripts::Models::PlayerData;
using Tavrin::Game::Scripts::MonlingQueueController;

// A started stat store, feature values, and a character ("Player", solid unit box at the origin)
// with a model child and an idle creature queue. The character's states and the run's signals
// are written to `trace`.
class CharacterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Events, coroutines and player data are static, so leftovers from an earlier test in the
        // same process are cleared first.
        Reset();
        engine::RegisterEngineTypes();
        RegisterCharacterTypes();
        RegisterPickupTypes();
        // The stat store is started before the feature controller is created.
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
        // Inactive: its creatures come from a pool this world does not have.
        engine::Object* queueObject = world.CreateObject("Queue");
        queueObject->SetActive(false);
        queue = queueObject->AddComponent<MonlingQueueController>();
    }
    void TearDown() override {
        // Shutdown comes before Reset, so objects are torn down before the static state they share
        // is cleared.
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
    }

    // The character, created (and started) with the base speed.
    PlayerController* MakePlayer(float baseSpeed) {
        engine::Object* o = world.CreateObject("Player");
        o->SetTag("Player");
        // Held inactive until the speed, transforms and queue are set, so the controller is not
        // activated without them.
        o->SetActive(false);
        o->AddComponent<engine::BoxCollider>();
        model = world.CreateObject("Model", o);
        model->GetTransform().SetLocalEulerAngles({0, 90, 0});
        auto* p = o->AddComponent<PlayerController>();
        PlayerConfiguration& config = p->PlayerConfiguration();
        config.SetBaseSpeed(baseSpeed);
        config.SetPlayerTransform(o);
        config.SetModelTransform(model);
        p->SetMonlingQueue(queue);
        o->SetActive(true);
        // Comes after activation: Trace dereferences the state machine, and signals raised during
        // the start stay out of the trace.
        Trace(*p);
        return p;
    }
    void Trace(PlayerController& p) {
        // Needs a controller whose state machine exists. Entering and leaving a state give
        // separate lines, such as "Idle true" and "Idle false".
        PlayerStateMachine& m = *p.PlayerStateMachine();
        _tokens.push_back(m.Idle.Subscribe([this](bool on) { trace.push_back(fmt::format("Idle {0}", on)); }));
        _tokens.push_back(m.Moving.Subscribe([this](bool on) { trace.push_back(fmt::format("Moving {0}", on)); }));
        _tokens.push_back(
            m.EnteredDamagedState.Subscribe([this](float d) { trace.push_back(fmt::format("Damaged {0}", d)); }));
        _tokens.push_back(m.FinishedDamagedState.Subscribe([this] { trace.push_back("FinishedDamaged"); }));
        // These three signals are static, not tied to p. Tracing two controllers in one test
        // subscribes twice, so one Failed then adds two lines.
        _tokens.push_back(PlayerController::Failed.Subscribe([this] { trace.push_back("Failed"); }));
        _tokens.push_back(PlayerController::Success.Subscribe([this] { trace.push_back("Success"); }));
        _tokens.push_back(
            PlayerController::TookDamage.Subscribe([this](float d) { trace.push_back(fmt::format("TookDamage {0}", d)); }));
    }
    static EState StateOf(const PlayerController& p) { return p.PlayerStateMachine()->CurrentState()->GetActiveState(); }
    float Experience() const { return features->ExperienceFeature()->Experience(); }
    void Steps(int frames) {
        // One step is a sixtieth of a second, so 60 frames make one second.
        for (int i = 0; i < frames; ++i) world.Step();
    }
    engine::Collider* Block(const std::string& tag, float z) {
        engine::Object* o = world.CreateObject("Block_" + tag);
        o->SetTag(tag);
        o->GetTransform().SetPosition({0, 0, z});
        auto* c = o->AddComponent<engine::BoxCollider>();
        // A trigger, so the character can overlap it and is not stopped by it.
        c->SetIsTrigger(true);
        return c;
    }
    // Hands over the lines and leaves the trace empty, so the next check sees only what happened
    // since.
    std::vector<std::string> TakeTrace() { return std::exchange(trace, {}); }

    engine::ScopedPreferencesStore store;
    engine::World world;
    FeatureController* features = nullptr;
    MonlingQueueController* queue = nullptr;
    engine::Object* model = nullptr;
    std::vector<std::string> trace;

private:
    // Holds the subscriptions for the fixture's lifetime. Being the last member, it is destroyed
    // before the trace that the callbacks write to.
    std::vector<engine::Subscription> _tokens;
};

}  // namespace character_test
