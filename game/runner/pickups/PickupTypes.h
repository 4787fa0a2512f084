#pragma once

// Makes the coins, their animator, the speed belts and the belt views nameable from scene data.
// Safe to call more than once.
void RegisterPickupTypes();
