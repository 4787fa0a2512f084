/*
 * Holds an enemy's health and turns contacts, shots and clip calls into events for its listeners.
 * A contact only remembers the character and raises Attack; the damage lands later, through
 * DamagePlayer, when the strike clip calls OnHit. Shots come in through TakeDamage, which lowers
 * the health and calls Die at 0.
 */
#include "game/runner/enemies/EnemyObstacleBehaviour.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/runner/character/PlayerController.h"
#include "game/shell/AudioPlayer.h"

void EnemyObstacleBehaviour::OnCreate() { _currentHealth = static_cast<float>(_baseHealth); }

// Unlike the base version this neither reads nor sets _isTriggered, so a second contact strikes
// again.
void EnemyObstacleBehaviour::OnVolumeEntered(engine::Collider& other) {
    if (!_isInteractable || !other.CompareTag("Player")) return;
    if (!_playerController) _playerController = other.GetComponent<PlayerController>();
    Attack.Raise();
}

PlayerController* EnemyObstacleBehaviour::RememberedPlayer() const { return _playerController.Get(); }

void EnemyObstacleBehaviour::DamagePlayer() {
    // A strike clip that plays before any contact has no one to hit.
    if (PlayerController* player = _playerController.Get()) player->GetKnockedBack(_damage);
}

void EnemyObstacleBehaviour::PlayHitSound() const {
    auto clips = _audioData.Get();
    if (!clips) return;
    if (AudioPlayer* audio = AudioPlayer::instance()) audio->PlayAudio(clips->GetEnemyHitClip(), 1.0f, false);
}

void EnemyObstacleBehaviour::TakeDamage(float power, std::function<void()> onFinished) {
    if (!_isDead) {
        if (std::isnan(power)) {
            // It would make the health NaN for good: never dead, "nan" on the label.
            engine::Log::Warning(fmt::format("{0}: a hit of power NaN is ignored", ToString()));
        } else {
            PlayHitSound();
            // With 30 health a hit of 50 gives -20, clamped to 0, and the enemy dies. A negative
            // power heals, up to kMaxHealth. TookDamage still reports the unclamped 50.
            _currentHealth = engine::math::Clamp(_currentHealth - power, 0.0f, kMaxHealth);
            // A failing listener must not keep the enemy alive at 0 nor swallow the callback.
            engine::World::Guard(this, "EnemyObstacleBehaviour::TookDamage", [&] { TookDamage.Raise(power); });
            if (_currentHealth <= 0) Die();
        }
    }
    if (onFinished) onFinished();
}

engine::Vec3 EnemyObstacleBehaviour::GetExplosionPosition() const {
    const engine::Object* at = _explosionTransform.Get();
    return (at ? at->GetTransform() : GetTransform()).Position();
}

void EnemyObstacleBehaviour::Die() {
    // Set before the event, so a Death listener that calls TakeDamage cannot cause a second death.
    // A clip calling Die directly also ends here, with the health left as it was.
    _isDead = true;
    engine::World::Guard(this, "EnemyObstacleBehaviour::Death", [&] { Death.Raise(); });
}

void EnemyObstacleBehaviour::InvokeShootEvent() { Shot.Raise(); }
