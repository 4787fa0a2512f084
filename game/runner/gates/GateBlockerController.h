#pragma once

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Assets.h"
#include "game/runner/enemies/ObstacleBehaviour.h"
#include "game/shell/AudiosSO.h"

class GateController;

// An obstacle with health in front of a gate. While it stands the gate is blocked and hands it
// its hits; a standing blocker knocks the character back like any obstacle. Its death frees the
// gate. Its first frame runs after its gate's, so a blocked gate ends its first frame blocked.
class GateBlockerController : public ObstacleBehaviour {
public:
    static constexpr int ExecutionOrder = 10;
    static constexpr float kMaxHealth = 2147483648.0f;

    GateBlockerController() { _damage = 30; }

    // The power of each hit taken.
    engine::Event<float> TookDamage;
    engine::Event<> Death;

    // Registers with its gate, so the gate knows its blocker whatever the gate's data says.
    void OnCreate() override;
    void OnFirstFrame() override;

    // Does nothing once dead.
    void TakeDamage(float power);

    float GetMaxHealth() const { return _maxHealth; }
    float GetCurrentHealth() const { return _currentHealth; }
    bool IsDead() const { return _isDead; }

    // For blockers built in code.
    void SetMaxHealth(float health) { _maxHealth = health; }
    void SetAudioData(engine::AssetRef<AudiosSO> audio) { _audioData = std::move(audio); }
    // Before the creation hook, which registers the blocker with the gate.
    void SetGateController(GateController* gate);

    template <class Archive>
    void Fields(Archive& ar) {
        ObstacleBehaviour::Fields(ar);
        ar.Field("_audioData", _audioData);
        ar.Field("_maxHealth", _maxHealth);
        ar.Field("_gateController", _gateController);
    }

private:
    void Die();
    void SetGateActive(bool isActive);

    engine::AssetRef<AudiosSO> _audioData;
    float _maxHealth = 0;
    float _currentHealth = 0;
    bool _isDead = false;
    engine::Ref<GateController> _gateController;
};
