/*
 * Turns the enemy's events into label text, damage numbers, animations and a coin. OnCreate finds
 * the enemy on the same object, wraps the animator and subscribes; the subscriptions last until
 * OnDisabled. A hit refreshes the label from the enemy's already lowered health, while a death
 * drops the coin and hides the enemy. Missing visuals cost one warning and their own part of the
 * display, and the rest keeps working.
 */
#include "game/runner/enemies/EnemyObstacleView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/shell/LevelBehaviour.h"

// Call it before OnCreate: the animator is wrapped there once, so one set later is not picked up.
// The label, the effect and the spawn position are read at each use and may change at any time.
void EnemyObstacleView::SetVisuals(engine::Label* healthText, engine::Animator* animator,
                                   engine::DamageNumberEffect* takeHitVFX, engine::Object* damageTextSpawnPos) {
    _healthText = healthText;
    _animator = animator;
    _takeHitVFX = takeHitVFX;
    _damageTextSpawnPos = damageTextSpawnPos;
}

void EnemyObstacleView::OnCreate() {
    _enemyObstacleBehaviour = GetComponent<EnemyObstacleBehaviour>();
    // Built even around a null animator, so the handlers can call it without a check of their own.
    _enemyObstacleAnimator = std::make_unique<BaseAnimator>(_animator.Get());
    if (!_animator) WarnOnce(kNoAnimator, "_animator is not set; the enemy plays no animations");
    if (EnemyObstacleBehaviour* enemy = _enemyObstacleBehaviour.Get())
        Subscribe(*enemy);
    else
        WarnOnce(kNoEnemy, "no EnemyObstacleBehaviour on this object; the view shows nothing");
    // Added even when there is no enemy, because the event is static and does not depend on one.
    // For the same reason OnDisabled removes it outside its enemy check.
    LevelBehaviour::Completed.Add(&EnemyObstacleView::LevelBehaviour_OnCompleted, this);
    UpdateHealthText();
}

void EnemyObstacleView::OnDisabled() {
    if (EnemyObstacleBehaviour* enemy = _enemyObstacleBehaviour.Get()) Unsubscribe(*enemy);
    LevelBehaviour::Completed.Remove(&EnemyObstacleView::LevelBehaviour_OnCompleted, this);
}

void EnemyObstacleView::Subscribe(EnemyObstacleBehaviour& enemy) {
    enemy.Shot.Add(&EnemyObstacleView::EnemyObstacleBehaviour_OnShot, this);
    enemy.TookDamage.Add(&EnemyObstacleView::EnemyObstacleBehaviour_OnTookDamage, this);
    enemy.Death.Add(&EnemyObstacleView::EnemyObstacleBehaviour_OnDeath, this);
    enemy.Attack.Add(&EnemyObstacleView::EnemyObstacleBehaviour_OnAttack, this);
}

// Must mirror Subscribe: a handler added there but not removed here would still be called on a
// disabled view.
void EnemyObstacleView::Unsubscribe(EnemyObstacleBehaviour& enemy) {
    enemy.Shot.Remove(&EnemyObstacleView::EnemyObstacleBehaviour_OnShot, this);
    enemy.TookDamage.Remove(&EnemyObstacleView::EnemyObstacleBehaviour_OnTookDamage, this);
    enemy.Death.Remove(&EnemyObstacleView::EnemyObstacleBehaviour_OnDeath, this);
    enemy.Attack.Remove(&EnemyObstacleView::EnemyObstacleBehaviour_OnAttack, this);
}

void EnemyObstacleView::WarnOnce(Missing what, std::string_view text) {
    // Each Missing value is one bit. After kNoAnimator (2) and kNoHealthText (4), _warned is 6; 6
    // & 4 is not zero, so a second label warning is dropped, while kNoDamageNumber (8) still gets
    // through.
    if (_warned & what) return;
    _warned |= what;
    engine::Log::Warning(fmt::format("{0}: {1}", ToString(), text));
}

engine::Transform& EnemyObstacleView::EnemyTransform() const {
    const EnemyObstacleBehaviour* enemy = _enemyObstacleBehaviour.Get();
    return enemy ? enemy->GetTransform() : GetTransform();
}

void EnemyObstacleView::UpdateHealthText() {
    const EnemyObstacleBehaviour* enemy = _enemyObstacleBehaviour.Get();
    if (!enemy) return;
    engine::Label* label = _healthText.Get();
    if (!label) {
        WarnOnce(kNoHealthText, "_healthText is not set; the health is not shown");
        return;
    }
    label->SetText(fmt::format("{0}", enemy->GetCurrentHealth()));
}

void EnemyObstacleView::SpawnDamageNumber(float power) {
    engine::DamageNumberEffect* effect = _takeHitVFX.Get();
    engine::Object* at = _damageTextSpawnPos.Get();
    // Both pieces share one warning bit, so only the first one found missing is named, the effect
    // before the position.
    if (!effect || !at) {
        WarnOnce(kNoDamageNumber, !effect ? "_takeHitVFX is not set; hits show no damage number"
                                          : "_damageTextSpawnPos is not set; hits show no damage number");
        return;
    }
    // Gets the hit's full power, not the health lost: a hit of 50 on 30 health passes 50.
    effect->Spawn(at->GetTransform().Position(), power, &at->GetTransform());
}

void EnemyObstacleView::EnemyObstacleBehaviour_OnTookDamage(float power) {
    UpdateHealthText();
    SpawnDamageNumber(power);
    if (_enemyObstacleAnimator) _enemyObstacleAnimator->InvokeTakeHitAnimation();
}

void EnemyObstacleView::EnemyObstacleBehaviour_OnDeath() {
    // Death can be raised more than once, since a clip may call Die on an enemy that is already
    // dead; the coin must drop only once.
    if (hasSpawned) return;
    hasSpawned = true;
    // Only x and z are kept, so the coin lies at height 0: an enemy at (2, 1.5, 40) leaves it at
    // (2, 0, 40).
    const engine::Vec3 at = EnemyTransform().Position();
    if (ObjectPool* pool = ObjectPool::instance())
        pool->SpawnFromPool(kCoinTag, engine::Vec3(at.x, 0.0f, at.z), engine::math::Identity(), true);
    EnemyTransform().GetObject().SetActive(false);
}

void EnemyObstacleView::EnemyObstacleBehaviour_OnAttack() {
    if (_enemyObstacleAnimator) _enemyObstacleAnimator->InvokeAttackAnimation();
}

void EnemyObstacleView::EnemyObstacleBehaviour_OnShot() {
    if (_enemyObstacleAnimator) _enemyObstacleAnimator->InvokeShootAnimation();
}

// Both outcomes stop the movement. The call is virtual, so a patrolling view also stops its turn
// here.
void EnemyObstacleView::LevelBehaviour_OnCompleted(bool /*success*/) { StopTweens(); }

void EnemyObstacleView::StopTweens() { engine::Tweens::Kill(EnemyTransform()); }
