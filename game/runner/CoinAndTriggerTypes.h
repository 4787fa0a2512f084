#pragma once

// Makes the coins, the collectable animation and the end-of-level triggers nameable from scene
// data. Safe to call more than once.
void RegisterCoinAndTriggerTypes();
