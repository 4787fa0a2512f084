#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/ui/Label.h"
#include "game/runner/enemies/BaseAnimator.h"
#include "game/runner/enemies/EnemyObstacleBehaviour.h"

// Shows the enemy beside it: its health, a damage number and a hit animation per hit, the strike
// and shot animations, and a coin where it falls.
class EnemyObstacleView : public engine::Component {
public:
    static constexpr const char* kCoinTag = "Coin";

    void OnCreate() override;
    void OnDisabled() override;

    void UpdateHealthText();
    void EnemyObstacleBehaviour_OnTookDamage(float power);
    void EnemyObstacleBehaviour_OnDeath();
    void EnemyObstacleBehaviour_OnAttack();
    void EnemyObstacleBehaviour_OnShot();
    void LevelBehaviour_OnCompleted(bool success);

    // Null when the object has no enemy or before the creation hook.
    EnemyObstacleBehaviour* GetEnemy() const { return _enemyObstacleBehaviour.Get(); }
    BaseAnimator* GetEnemyAnimator() const { return _enemyObstacleAnimator.get(); }

    // For enemies built in code.
    void SetVisuals(engine::Label* healthText, engine::Animator* animator, engine::DamageNumberEffect* takeHitVFX,
                    engine::Object* damageTextSpawnPos);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_healthText", _healthText);
        ar.Field("_animator", _animator);
        ar.Field("_takeHitVFX", _takeHitVFX);
        ar.Field("_damageTextSpawnPos", _damageTextSpawnPos);
    }

    // The coin has dropped.
    bool hasSpawned = false;

protected:
    enum Missing : std::uint8_t {
        kNoEnemy = 1 << 0,
        kNoAnimator = 1 << 1,
        kNoHealthText = 1 << 2,
        kNoDamageNumber = 1 << 3,
        kNoModel = 1 << 4,
    };
    // One warning per missing piece and view: hits come many times a second.
    void WarnOnce(Missing what, std::string_view text);
    // The enemy's transform; this object's own when the enemy is missing (they are one object).
    engine::Transform& EnemyTransform() const;
    // Stops the walk where it is; patrolling views also stop the turn.
    virtual void StopTweens();

private:
    void SpawnDamageNumber(float power);
    void Subscribe(EnemyObstacleBehaviour& enemy);
    void Unsubscribe(EnemyObstacleBehaviour& enemy);

    engine::Ref<engine::Label> _healthText;
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::DamageNumberEffect> _takeHitVFX;
    engine::Ref<engine::Object> _damageTextSpawnPos;
    std::unique_ptr<BaseAnimator> _enemyObstacleAnimator;
    engine::Ref<EnemyObstacleBehaviour> _enemyObstacleBehaviour;
    std::uint8_t _warned = 0;
};
