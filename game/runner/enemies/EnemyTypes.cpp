/*
 * Registers the enemy components with the engine and binds clip event names to the methods they
 * call. The names are plain strings that have to match those in the animation clips, so renaming a
 * method here does not rename its event.
 */
#include "game/runner/enemies/EnemyTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/enemies/EnemyBulletController.h"
#include "game/runner/enemies/EnemyObstacleBehaviour.h"
#include "game/runner/enemies/EnemyObstacleView.h"
#include "game/runner/enemies/ObstacleBehaviour.h"
#include "game/runner/enemies/PatrollingEnemyObstacleView.h"
#include "game/runner/enemies/ShootingEnemyObstacle.h"

void RegisterEnemyTypes() {
    engine::ComponentRegistry::Register<ObstacleBehaviour>();
    engine::ComponentRegistry::Register<EnemyObstacleBehaviour>();
    engine::ComponentRegistry::Register<ShootingEnemyObstacle>();
    engine::ComponentRegistry::Register<EnemyBulletController>();
    engine::ComponentRegistry::Register<EnemyObstacleView>();
    engine::ComponentRegistry::Register<PatrollingEnemyObstacleView>();
    // The strike clip calls OnHit, the shot clip OnShoot; Die and InvokeShootEvent are there for
    // clips that want them.
    engine::AnimationEvents::Register<EnemyObstacleBehaviour>("OnHit", &EnemyObstacleBehaviour::OnHit);
    // Kills without a hit: Death is raised whatever health is left, and TookDamage is not.
    engine::AnimationEvents::Register<EnemyObstacleBehaviour>("Die", &EnemyObstacleBehaviour::Die);
    // Only raises Shot, which makes the view play the shoot animation; no bullet is spawned by it.
    engine::AnimationEvents::Register<EnemyObstacleBehaviour>("InvokeShootEvent",
                                                              &EnemyObstacleBehaviour::InvokeShootEvent);
    // Bound on the subclass because OnShoot exists only there.
    engine::AnimationEvents::Register<ShootingEnemyObstacle>("OnShoot", &ShootingEnemyObstacle::OnShoot);
}
