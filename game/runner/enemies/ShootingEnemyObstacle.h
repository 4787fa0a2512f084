#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/runner/enemies/EnemyObstacleBehaviour.h"

// An enemy that, from the run's start, asks for a shot every _cooldown seconds (plus a frame);
// the bullet leaves when the shot clip calls OnShoot.
class ShootingEnemyObstacle : public EnemyObstacleBehaviour {
public:
    static constexpr const char* kBulletTag = "EnemyBullet";

    void OnCreate() override;
    void OnFrame() override;
    void OnDisabled() override;

    void InLevelController_OnRunningState() { _isActive = true; }
    // Clip event.
    void OnShoot() { Shoot(); }
    void Shoot();
    // One frame of the counting between shots.
    void Cooldown();

    bool IsActive() const { return _isActive; }
    bool CanShoot() const { return _canShoot; }
    float CooldownSeconds() const { return _cooldown; }
    float AttackRange() const { return _attackRange; }
    void SetBulletSpawnTransform(engine::Object* at) { bulletSpawnTransform = at; }

    template <class Archive>
    void Fields(Archive& ar) {
        EnemyObstacleBehaviour::Fields(ar);
        ar.Field("bulletSpawnTransform", bulletSpawnTransform);
        ar.Field("_cooldown", _cooldown);
        ar.Field("_attackRange", _attackRange);
    }

    engine::Ref<engine::Object> bulletSpawnTransform;

private:
    float _cooldown = 2;
    float _attackRange = 10;
    float _cooldownCounter = 0;
    bool _canShoot = true;
    bool _isActive = false;
    bool _warnedNoSpawnTransform = false;
};
