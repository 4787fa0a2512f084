#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/scene/Assets.h"
#include "game/runner/enemies/ObstacleBehaviour.h"
#include "game/runner/shooting/ITargetable.h"
#include "game/shell/AudiosSO.h"

class PlayerController;

// An enemy on the track: takes the character's shots until its health runs out, and strikes the
// character on every contact. The strike itself lands when the strike clip calls OnHit.
class EnemyObstacleBehaviour : public ObstacleBehaviour, public ITargetable {
public:
    // Its view reads the health from its own creation hook, so this one's must run first.
    static constexpr int ExecutionOrder = -50;
    static constexpr float kMaxHealth = 2147483648.0f;

    engine::Event<float> TookDamage;
    engine::Event<> Death;
    engine::Event<> Attack;
    engine::Event<> Shot;

    void OnCreate() override;
    void OnVolumeEntered(engine::Collider& other) override;

    // A hit of this power: the hit sound, health down (clamped to [0, kMaxHealth]), TookDamage,
    // and Death at 0. After death only onFinished runs, which it does in every case.
    void TakeDamage(float power, std::function<void()> onFinished) override;
    engine::Vec3 GetExplosionPosition() const override;
    bool IsDead() const override { return _isDead; }
    float GetCurrentHealth() const { return _currentHealth; }

    // Clip events.
    void OnHit() { DamagePlayer(); }
    void Die();
    void InvokeShootEvent();

    // The character remembered at the first contact; null before it or once it is gone.
    PlayerController* RememberedPlayer() const;
    int BaseHealth() const { return _baseHealth; }
    void SetBaseHealth(int health) { _baseHealth = health; }
    bool IsInteractable() const { return _isInteractable; }
    void SetAudioData(engine::AssetRef<AudiosSO> audio) { _audioData = std::move(audio); }
    void SetExplosionTransform(engine::Object* at) { _explosionTransform = at; }

    template <class Archive>
    void Fields(Archive& ar) {
        ObstacleBehaviour::Fields(ar);
        ar.Field("_audioData", _audioData);
        ar.Field("_explosionTransform", _explosionTransform);
        ar.Field("_baseHealth", _baseHealth);
        ar.Field("_isInteractable", _isInteractable);
    }

protected:
    void DamagePlayer();
    void PlayHitSound() const;

    engine::AssetRef<AudiosSO> _audioData;
    engine::Ref<engine::Object> _explosionTransform;
    int _baseHealth = 0;
    float _currentHealth = 0;
    engine::Ref<PlayerController> _playerController;
    bool _isDead = false;
    bool _isInteractable = true;
};
