/*
 * Declares the one call that registers the enemy components and their clip events.
 */
#pragma once

void RegisterEnemyTypes();
