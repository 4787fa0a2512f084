#pragma once

// Makes the bullets and the attack-animation event nameable from scene data.
// Safe to call more than once.
void RegisterShootingTypes();
