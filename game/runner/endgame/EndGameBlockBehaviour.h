#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/ui/Label.h"

// One block of the end wall: its health, label, squash on hits and the coin it drops when it
// falls. Owned by the wall's EndGameBlockController.
class EndGameBlockBehaviour {
public:
    static constexpr const char* kCoinTag = "Coin";
    static constexpr const char* kDropCoinVFXTag = "DropCoinVFX";
    static constexpr float kDropCoinVFXDuration = 1.0f;
    static constexpr float kMaxHealthValue = 2147483648.0f;
    static constexpr float kCoinTurnSeconds = 5.0f;
    static constexpr float kSquashSeconds = 0.1f;
    inline static const engine::Vec3 kDamageTextOffset{0.5f, 1.4f, -2.0f};

    EndGameBlockBehaviour(engine::Object* block, int health, engine::Label* healthText,
                          engine::DamageNumberEffect* takeHitVFX, engine::Object* model, engine::Object* coinModel);

    // Lowers the health (never below 0), shows the number, squashes the model and, at 0, drops
    // the coin and hides the block. A fallen block ignores further hits, so it drops one coin only.
    void TakeDamage(float power);
    void SetHealth(int health);
    void StopCoinAnimation();
    int GetRandomAnimationNumber() const;
    void PlayDamageTakenAnimation(int animNumber);
    void ThinAndLongAnimation();
    void ThickAndShortAnimation();
    void ScaleAnimation(const engine::Vec3& targetScale);
    // Kills the model's running tweens and puts it back at its base scale.
    void Reset();
    void AnimateCoin();
    void UpdateHealthText();
    void PresentDamageTaken(float damageToPresent);
    void Die();
    void SpawnCoin();

    engine::Object* Block() const { return _block.Get(); }
    int MaxHealth() const { return _maxHealth; }
    float CurrentHealth() const { return _currentHealth; }
    bool HasFallen() const { return _hasFallen; }
    engine::Vec3 BaseScale() const { return _baseScale; }

private:
    engine::Ref<engine::Object> _block;
    int _maxHealth = 0;
    float _currentHealth = 0;
    engine::Ref<engine::Label> _healthText;
    engine::Ref<engine::DamageNumberEffect> _takeHitVFX;
    engine::Ref<engine::Object> _model;
    engine::Ref<engine::Object> _coinModel;
    float _animationScaleOffset = 0.1f;
    engine::Vec3 _baseScale{1};
    bool _hasFallen = false;
};
