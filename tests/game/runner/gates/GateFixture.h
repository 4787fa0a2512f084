/*
 * Builds a small world in which gates can be hit, passed and blocked without the game's own scenes
 * or data. SetUp clears the process-wide state, writes the materials and sounds into a temporary
 * data folder, and creates the objects a gate relies on. A test then describes a gate with
 * Settings, assembles it with MakeGate, and steps the world once so that its first frame runs.
 * From there it calls TakeDamage or Pass and reads the outcome from the gate's data, the label,
 * the feature values or the recorded sounds. TearDown shuts the world down and clears the
 * process-wide state again.
 */
#pragma once

#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/render/DamageNumbers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Assets.h"
#include "engine/types/EngineTypes.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"
#include "game/core/CoroutineController.h"
#include "game/core/ObjectPool.h"
#include "game/progression/FeatureController.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/gates/GateBlockerController.h"
#include "game/runner/gates/GateBlockerView.h"
#include "game/runner/gates/GateColorMaterialData.h"
#include "game/runner/gates/GateController.h"
#include "game/runner/gates/GateCooldown.h"
#include "game/runner/gates/GateTypes.h"
#include "game/runner/gates/GateView.h"
#include "game/runner/gates/GateWithChangeRateView.h"
#include "game/runner/shooting/ShootingTypes.h"
#include "game/shell/AudioPlayer.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace gate_test {

using Game::Scripts::Models::PlayerData;

// Keeps the names of the clips played, in order.
class RecordingAudio final : public engine::AudioBackend {
public:
    bool LoadClip(const engine::AudioClip&) override { return true; }
    // The id is the number of clips played so far, so the first voice is 1 and no two plays share
    // an id.
    engine::VoiceId Play(const engine::AudioClip& clip, float, bool) override {
        played.push_back(clip.Name());
        return static_cast<engine::VoiceId>(played.size());
    }
    void Stop(engine::VoiceId) override {}
    void StopAll() override {}
    bool IsPlaying(engine::VoiceId) const override { return false; }
    void SetVolume(engine::VoiceId, float) override {}
    void Update(double) override {}

    std::vector<std::string> played;
};

// A gate on one object: controller, view (plain or with the rate), label, colour renderer.
struct GateParts {
    GateController* gate = nullptr;
    GateView* view = nullptr;
    engine::Label* label = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    // Reaches the object through the controller, so it is valid once `gate` has been filled in, as
    // MakeGate does.
    engine::Object& Object() const { return gate->GetObject(); }
};

// A blocker of `pieces` kinematic rigid-body pieces, under the gate's parent.
struct BlockerParts {
    GateBlockerController* blocker = nullptr;
    GateBlockerView* view = nullptr;
    engine::Slider* bar = nullptr;
    // In creation order, and the same bodies that are handed to the view. The world owns them;
    // these are plain pointers.
    std::vector<engine::Rigidbody*> pieces;
};

// A started stat store, the feature values, a pool of "GateHitVFX" sparks, hit numbers, the
// three gate materials and a sound set ("gate" and "block") played through a recording mixer.
class GateTest : public ::testing::Test {
protected:
    // The order matters: old state goes first, then the types are registered and the data files
    // written, so that whatever is loaded by name later finds both its type and its file.
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterEffectTypes();
        RegisterShootingTypes();
        RegisterGateTypes();
        WriteMaterials();
        data.WriteResource("GateSounds.json",
                           R"({"type": "AudiosSO", "fields": {"_gateAudio": "gate", "_blockAudio": "block"}})");
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        features = world.CreateObject("FeatureController")->AddComponent<FeatureController>();
        auto& audioSystem = world.GetSystem<engine::AudioSystem>();
        auto backend = std::make_unique<RecordingAudio>();
        // The plain pointer is taken before the backend is moved into the audio system, which owns
        // it from then on. Tests read `played` through it while the world is alive.
        audio = backend.get();
        audioSystem.SetBackend(std::move(backend));
        audioSystem.RegisterClip(std::make_shared<engine::AudioClip>("gate", 0.1));
        audioSystem.RegisterClip(std::make_shared<engine::AudioClip>("block", 0.1));
        engine::Object* player = world.CreateObject("AudioPlayer");
        player->AddComponent<engine::AudioSource>();
        player->AddComponent<AudioPlayer>();
        pool = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        engine::Object* spark = world.CreateObject("Spark");
        // The template stays switched off, so an active object whose name starts with "Spark" is a
        // copy handed out by the pool.
        spark->SetActive(false);
        pool->pools = {{"GateHitVFX", spark, 2}};
        numbers = world.CreateObject("HitNumbers")->AddComponent<engine::DamageNumberEffect>();
        engine::Object* runner = world.CreateObject("Runner");
        runner->SetTag("Player");
        playerCollider = runner->AddComponent<engine::BoxCollider>();
        engine::Object* other = world.CreateObject("Bullet");
        otherCollider = other->AddComponent<engine::BoxCollider>();
        // This step runs before a gate exists, so it does not use up a gate's first frame. Tests
        // still have to step once after MakeGate.
        world.Step();  // builds the pool
    }
    void TearDown() override {
        // The world goes first, so whatever its objects leave in the statics while shutting down
        // is wiped by the Reset that follows.
        world.Shutdown();
        Reset();
    }
    // Events, coroutines, player data, the gate cooldown and the colour materials live outside the
    // world and would carry over from one test to the next. Running this at both ends protects
    // this test from earlier ones and later ones from this test.
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
        GateCooldown::ResetForTests();
        GateColorMaterialData::ResetForTests();
    }
    // The last file refers to the other three by resource name, so a rename has to be made in both
    // places. A test also calls this again to bring back an asset it has removed.
    void WriteMaterials() const {
        data.WriteResource("GateRed.json", R"({"type": "engine.Material", "fields": {"color": [1, 0, 0, 1]}})");
        data.WriteResource("GateGreen.json", R"({"type": "engine.Material", "fields": {"color": [0, 1, 0, 1]}})");
        data.WriteResource("GateGray.json", R"({"type": "engine.Material", "fields": {"color": [0.5, 0.5, 0.5, 1]}})");
        data.WriteResource("GateColorMaterialsSO.json", R"({"type": "GateColorMaterialsSO", "fields": {
            "_redMaterial": "GateRed", "_greenMaterial": "GateGreen", "_grayMaterial": "GateGray"}})");
    }
    // Tests compare the result with a renderer's material by pointer. That holds while both come
    // from the same asset cache, so load it after a ClearCache, not before.
    static std::shared_ptr<engine::Material> MaterialOf(const std::string& name) {
        return engine::Assets::Load<engine::Material>(name);
    }

    // Made inactive and switched on once assembled, so the hooks see a whole gate; its first
    // frame runs on the next step.
    GateParts MakeGate(const GateData& settings, bool withChangeRate = false, engine::Object* parent = nullptr) {
        engine::Object* o = world.CreateObject("Gate", parent);
        o->SetActive(false);
        o->SetTag("Gate");
        GateParts parts;
        parts.gate = o->AddComponent<GateController>();
        // GetGateData gives access to the live data: settings go in here before the hooks run, and
        // tests change them later, for example to flip the change rate.
        parts.gate->GetGateData() = settings;
        parts.gate->SetAudioData(engine::AssetRef<AudiosSO>("GateSounds"));
        if (withChangeRate) {
            auto* view = o->AddComponent<GateWithChangeRateView>();
            // The rate label is created before the coefficient label, which makes it the first
            // label among the gate's children. The change rate test picks it by index 0, so keep
            // this order.
            view->SetChangeRateLabel(world.CreateObject("RateText", o)->AddComponent<engine::Label>());
            view->SetChangeRateImage(world.CreateObject("RateImage", o)->AddComponent<engine::Image>());
            parts.view = view;
        } else {
            parts.view = o->AddComponent<GateView>();
        }
        parts.label = world.CreateObject("CoefText", o)->AddComponent<engine::Label>();
        parts.renderer = world.CreateObject("Mesh", o)->AddComponent<engine::MeshRenderer>();
        parts.view->SetEffectCoefLabel(parts.label);
        parts.view->SetColorRenderer(parts.renderer);
        parts.view->SetTakeHitVFX(numbers);
        engine::Object* at = world.CreateObject("NumbersAt", o);
        // Hit numbers appear three units above the gate: a gate at height 0 shows them at y = 3.
        at->GetTransform().SetLocalPosition({0, 3, 0});
        parts.view->SetVfxSpawnPos(at);
        o->SetActive(true);
        return parts;
    }
    // By default the coefficient may reach 100 and a hit adds 1, so tests that do not care about
    // clamping can leave both out.
    static GateData Settings(EGateEffectType effect, float coef, int max = 100, int rate = 1,
                             EGateChangeType change = EGateChangeType::ChangeRate) {
        GateData d;
        d.gateEffectType = effect;
        d.effectCoef = coef;
        d.maxEffectCoef = max;
        d.changeRate = rate;
        d.gateChangeType = change;
        return d;
    }
    // A blocker in front of the gate; the gate learns of it from the blocker's creation.
    BlockerParts MakeBlocker(GateParts& gate, float health, int pieces) {
        engine::Object* holder = world.CreateObject("BlockerHolder");
        engine::Object* o = world.CreateObject("Blocker", holder);
        o->SetActive(false);
        BlockerParts parts;
        parts.blocker = o->AddComponent<GateBlockerController>();
        parts.blocker->SetMaxHealth(health);
        parts.blocker->SetGateController(gate.gate);
        parts.blocker->SetAudioData(engine::AssetRef<AudiosSO>("GateSounds"));
        parts.view = o->AddComponent<GateBlockerView>();
        std::vector<engine::Ref<engine::Rigidbody>> bodies;
        for (int i = 0; i < pieces; ++i) {
            auto* body = world.CreateObject("Piece" + std::to_string(i), o)->AddComponent<engine::Rigidbody>();
            // The pieces start held in place and weightless, so Dropped gives 0 until something
            // releases them.
            body->SetIsKinematic(true);
            body->SetUseGravity(false);
            parts.pieces.push_back(body);
            bodies.emplace_back(body);
        }
        parts.bar = world.CreateObject("HealthBar", o)->AddComponent<engine::Slider>();
        parts.bar->SetValue(1);
        parts.view->SetBlockers(bodies);
        parts.view->SetHealthBar(parts.bar);
        parts.view->SetGateView(gate.view);
        // Switched on last, as with the gate, so the hooks find the health, the pieces, the bar
        // and the gate view in place.
        o->SetActive(true);
        return parts;
    }
    // Frees an earlier pass's cooldown without waiting for it.
    static void ClearCooldown() { GateCooldown::ResetForTests(); }

    // Counts log entries, not occurrences: an entry holding the fragment twice still adds one.
    static int CountLines(const engine::MemoryLogSink& log, std::string_view fragment) {
        int n = 0;
        for (const auto& e : log.Entries()) n += e.text.find(fragment) != std::string::npos ? 1 : 0;
        return n;
    }
    // Calls the volume handler directly with the collider tagged "Player", so a pass takes effect
    // at once, without moving objects or stepping physics.
    void Pass(GateParts& g) { g.gate->OnVolumeEntered(*playerCollider); }
    float Experience() const { return features->ExperienceFeature()->Experience(); }
    float Currency() const { return PlayerData::Instance().CurrencyAmount(); }
    // A piece counts once it has gravity and is no longer kinematic; one change without the other
    // is not enough.
    static int Dropped(const BlockerParts& b) {
        int n = 0;
        for (auto* p : b.pieces) n += (p->UseGravity() && !p->IsKinematic()) ? 1 : 0;
        return n;
    }
    const std::vector<engine::DamageNumber>& Numbers() { return world.GetSystem<engine::DamageNumbers>().Active(); }

    // The data folder and the preferences store are declared before the world. Members are
    // destroyed in reverse order, so both outlive it.
    test_support::TempDataFolder data{"gates"};
    engine::ScopedPreferencesStore store;
    engine::World world;
    // These pointers refer to objects of the current scene. A test that loads another scene has to
    // fill in the ones it still needs.
    FeatureController* features = nullptr;
    RecordingAudio* audio = nullptr;
    ObjectPool* pool = nullptr;
    engine::DamageNumberEffect* numbers = nullptr;
    engine::BoxCollider* playerCollider = nullptr;
    engine::BoxCollider* otherCollider = nullptr;
};

}  // namespace gate_test
