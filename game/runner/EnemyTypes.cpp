/*
 * Registers the obstacle component so that scene data can name it.
 */
#include "game/runner/EnemyTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/ObstacleBehaviour.h"

void RegisterEnemyTypes() {
    engine::ComponentRegistry::Register<ObstacleBehaviour>();
}
