/*
 * Shoots in two steps. OnFrame raises Shot, on which the view plays the shot animation; the clip
 * then calls OnShoot, and Shoot takes a bullet from the pool and sets it up. Nothing is counted or
 * fired until RunningState activates the enemy. As _canShoot starts true, the first shot is asked
 * for on the first frame after that.
 */
#include "game/runner/enemies/ShootingEnemyObstacle.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/ObjectPool.h"
#include "game/runner/enemies/EnemyBulletController.h"
#include "game/shell/InLevelController.h"

void ShootingEnemyObstacle::OnCreate() {
    // The base hook fills the health; without this call the enemy would start at 0.
    EnemyObstacleBehaviour::OnCreate();
    InLevelController::RunningState.Add(&ShootingEnemyObstacle::InLevelController_OnRunningState, this);
}

void ShootingEnemyObstacle::OnDisabled() {
    InLevelController::RunningState.Remove(&ShootingEnemyObstacle::InLevelController_OnRunningState, this);
}

void ShootingEnemyObstacle::OnFrame() {
    if (!_isActive) return;
    if (_canShoot) {
        // Cleared here as well as in Shoot, so the cooldown starts on the next frame even if the
        // clip never calls OnShoot.
        _canShoot = false;
        Shot.Raise();
    } else {
        Cooldown();
    }
}

void ShootingEnemyObstacle::Cooldown() {
    _cooldownCounter += GetWorld().GetTime().DeltaTime();
    if (_cooldownCounter >= _cooldown) {
        // The excess is dropped, not carried over: with a cooldown of 2 and frames of 0.75 s, the
        // third frame reaches 2.25 and resets to 0, and the fourth raises Shot.
        _cooldownCounter = 0;
        _canShoot = true;
    }
}

void ShootingEnemyObstacle::Shoot() {
    _canShoot = false;
    engine::Object* at = bulletSpawnTransform.Get();
    if (!at) {
        if (!_warnedNoSpawnTransform)
            engine::Log::Warning(fmt::format("{0}: bulletSpawnTransform is not set; it cannot shoot", ToString()));
        _warnedNoSpawnTransform = true;
        return;
    }
    ObjectPool* pool = ObjectPool::instance();
    engine::Object* bullet =
        pool ? pool->SpawnFromPool(kBulletTag, at->GetTransform().Position(), engine::math::Identity(), true) : nullptr;
    if (!bullet) return;  // the pool has said why
    auto* controller = bullet->GetComponent<EnemyBulletController>();
    if (!controller) {
        engine::Log::Warning(fmt::format("{0}: the pooled \"{1}\" '{2}' has no EnemyBulletController; it goes back",
                                         ToString(), kBulletTag, bullet->Name()));
        bullet->SetActive(false);
        return;
    }
    // The bullet carries the same _damage that a contact strike uses.
    controller->SetupBullet(_damage, _attackRange);
}
