#pragma once

// Makes the hit and explosion effects and their colour asset nameable from scene data.
// Safe to call more than once.
void RegisterEffectTypes();
