#pragma once

#include <functional>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Assets.h"
#include "game/runner/gates/GateData.h"
#include "game/runner/gates/GateStateMachine.h"
#include "game/runner/gates/IGate.h"
#include "game/runner/shooting/ITargetable.h"
#include "game/shell/AudiosSO.h"

namespace engine {
class Collider;
}

// A gate across the track. Shots change its coefficient (or, while a blocker stands, damage the
// blocker); the character passing an active gate applies the coefficient once, outside the shared
// cooldown. Created before its views, which subscribe to the states made here.
class GateController : public engine::Component, public ITargetable {
public:
    static constexpr int ExecutionOrder = -10;

    GateController() : _gateStateMachine(std::make_unique<GateStateMachine>()) {}

    void OnCreate() override;
    // The gate starts active; a blocker switches it off in its own, later, first frame.
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnVolumeEntered(engine::Collider& other) override;

    void TakeDamage(float power, std::function<void()> onFinished) override;
    engine::Vec3 GetExplosionPosition() const override;
    // Set once the character has entered the gate outside the cooldown, blocked or not.
    bool IsDead() const override { return _isDead; }

    GateStateMachine& GetStateMachine() const { return *_gateStateMachine; }
    GateData& GetGateData() { return _gateData; }
    const GateData& GetGateData() const { return _gateData; }

    void ActiveState_OnTriggerEntered();

    // For gates built in code.
    void SetAudioData(engine::AssetRef<AudiosSO> audio) { _audioData = std::move(audio); }
    void SetExplosionTransform(engine::Object* at) { _explosionTransform = at; }

    // Made at creation from the effect type; null for an unknown one.
    std::unique_ptr<IGate> gate;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_audioData", _audioData);
        ar.Field("_explosionTransform", _explosionTransform);
        ar.Field("_gateData", _gateData);
    }

private:
    void PlayGateHitSound();

    engine::AssetRef<AudiosSO> _audioData;
    engine::Ref<engine::Object> _explosionTransform;
    std::unique_ptr<GateStateMachine> _gateStateMachine;
    GateData _gateData;
    bool _isDead = false;
};
