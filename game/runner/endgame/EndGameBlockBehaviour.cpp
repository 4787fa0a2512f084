/*
 * Runs one wall block from its first health value to its fall. A hit enters through `TakeDamage`,
 * which lowers the health, shows the damage, restarts the squash tween, refreshes the label and
 * finally calls `Die` at zero. `Die` sets `_hasFallen`, which both it and `TakeDamage` check, so
 * the coin and its effect are spawned a single time. Scene objects are held through handles and
 * tested before use, so a block without a model, label or coin still takes damage and falls.
 */
#include "game/runner/endgame/EndGameBlockBehaviour.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/runner/effects/VFXSpawner.h"

EndGameBlockBehaviour::EndGameBlockBehaviour(engine::Object* block, int health, engine::Label* healthText,
                                             engine::DamageNumberEffect* takeHitVFX, engine::Object* model,
                                             engine::Object* coinModel)
    : _block(block), _healthText(healthText), _takeHitVFX(takeHitVFX), _model(model), _coinModel(coinModel) {
    // Read before any tween can run, so the base is the resting scale. Without a model it stays at
    // 1.
    if (model) _baseScale = model->GetTransform().LocalScale();
    SetHealth(health);
    AnimateCoin();
    // Must follow `SetHealth`, otherwise the label would show the initial 0.
    UpdateHealthText();
}

void EndGameBlockBehaviour::TakeDamage(float power) {
    if (_hasFallen) return;
    // NaN needs the `isfinite` test because `power < 0` is false for it, and a negative power
    // would heal the block. Zero passes and plays the full hit reaction.
    if (!std::isfinite(power) || power < 0) {
        engine::Log::Warning(fmt::format("EndGameBlockBehaviour: a hit of power {0} is ignored", power));
        return;
    }
    // With 10 health, a hit of 4 leaves 6, and a further hit of 7 gives -1, which is clamped to 0
    // and fells the block.
    _currentHealth = engine::math::Clamp(_currentHealth - power, 0.0f, kMaxHealthValue);
    // Shows the power of the hit, not the health actually lost: 7 is shown even when only 6 was
    // left.
    PresentDamageTaken(power);
    PlayDamageTakenAnimation(GetRandomAnimationNumber());
    UpdateHealthText();
    if (_currentHealth <= 0) Die();
}

// Sets both the maximum and the current value, but neither redraws the label nor revives a fallen
// block.
void EndGameBlockBehaviour::SetHealth(int health) {
    _maxHealth = health;
    _currentHealth = static_cast<float>(health);
}

void EndGameBlockBehaviour::StopCoinAnimation() {
    if (engine::Object* coin = _coinModel.Get()) engine::Tweens::Kill(coin->GetTransform());
}

// Uses the block's own world when it has one, then the current world. With neither, 0 selects the
// thin animation.
int EndGameBlockBehaviour::GetRandomAnimationNumber() const {
    engine::Object* block = _block.Get();
    engine::World* world = block ? &block->GetWorld() : engine::World::Current();
    return world ? world->GetRandom().Range(0, 2) : 0;
}

void EndGameBlockBehaviour::PlayDamageTakenAnimation(int animNumber) {
    // Hits can arrive faster than the squash ends, so the old tween is killed and the scale
    // restored before a new one starts; otherwise two sequences would drive the same scale.
    Reset();
    if (animNumber == 1) ThickAndShortAnimation();
    else ThinAndLongAnimation();
}

void EndGameBlockBehaviour::ThinAndLongAnimation() {
    // Height changes opposite to width and depth: a base of (1, 1, 1) with an offset of 0.1 aims
    // at (0.9, 1.1, 0.9).
    const float d = _animationScaleOffset;
    ScaleAnimation(_baseScale + engine::Vec3(-d, d, -d));
}

void EndGameBlockBehaviour::ThickAndShortAnimation() {
    const float d = _animationScaleOffset;
    ScaleAnimation(_baseScale + engine::Vec3(d, -d, d));
}

void EndGameBlockBehaviour::ScaleAnimation(const engine::Vec3& targetScale) {
    engine::Object* model = _model.Get();
    if (!model) return;
    engine::Transform& t = model->GetTransform();
    // One sequence on the model, so that Reset's kill by the model stops both halves.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::ScaleTo(t, targetScale, kSquashSeconds).SetEase(engine::Ease::OutQuart))
        .Append(engine::Tweens::ScaleTo(t, _baseScale, kSquashSeconds).SetEase(engine::Ease::OutQuart));
}

void EndGameBlockBehaviour::Reset() {
    engine::Object* model = _model.Get();
    if (!model) return;
    engine::Tweens::Kill(model->GetTransform());
    model->GetTransform().SetLocalScale(_baseScale);
}

void EndGameBlockBehaviour::AnimateCoin() {
    engine::Object* coin = _coinModel.Get();
    if (!coin) return;
    // A full turn about the local y axis in 5 seconds, 72 degrees per second. Linear easing keeps
    // the speed even across the restart, and the loop runs until `StopCoinAnimation` kills it.
    engine::Tweens::LocalRotateTo(coin->GetTransform(), engine::Vec3(0, 360, 0), kCoinTurnSeconds,
                                  engine::RotateMode::LocalAxisAdd)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void EndGameBlockBehaviour::UpdateHealthText() {
    if (engine::Label* label = _healthText.Get()) label->SetText(fmt::format("{0}", _currentHealth));
}

void EndGameBlockBehaviour::PresentDamageTaken(float damageToPresent) {
    engine::DamageNumberEffect* effect = _takeHitVFX.Get();
    engine::Object* block = _block.Get();
    if (!effect || !block) return;
    effect->Spawn(block->GetTransform().Position() + kDamageTextOffset, damageToPresent);
}

void EndGameBlockBehaviour::Die() {
    if (_hasFallen) return;
    // Set before anything is spawned, so a nested call to `Die` returns at once.
    _hasFallen = true;
    SpawnCoin();
    if (engine::Object* block = _block.Get()) block->SetActive(false);
}

void EndGameBlockBehaviour::SpawnCoin() {
    engine::Object* block = _block.Get();
    if (!block) return;
    const engine::Vec3 at = block->GetTransform().Position();
    // The drop is put at height 0 below the block: one at (2, 3, 40) drops its coin at (2, 0, 40).
    const engine::Vec3 drop(at.x, 0, at.z);
    ObjectPool* pool = ObjectPool::instance();
    if (!pool) {
        engine::Log::Warning("EndGameBlockBehaviour: no object pool; the fallen block drops no coin");
        return;
    }
    // The coin has no timer here, while the drop effect goes back to the pool after
    // `kDropCoinVFXDuration`.
    pool->SpawnFromPool(kCoinTag, drop, engine::math::Identity(), true);
    VFXSpawner::SpawnVFX(kDropCoinVFXTag, drop, engine::math::Identity(), kDropCoinVFXDuration);
}
