#pragma once

// Registers the league table's components and its flag set asset for scene data. Safe to call
// more than once.
void RegisterLeaderboardTypes();
