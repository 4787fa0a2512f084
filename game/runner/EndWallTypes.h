#pragma once

// Makes the end wall, its blocks' contact reporter, the badge targets and their stats asset
// nameable from scene data. Safe to call more than once.
void RegisterEndWallTypes();
