#pragma once

// Makes the game's component and data asset types nameable from scene data. Safe to call more
// than once.
void RegisterGameTypes();
