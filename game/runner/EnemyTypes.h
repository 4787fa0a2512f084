/*
 * Declares the call that makes the obstacle component known to scenes.
 */
#pragma once

void RegisterEnemyTypes();
