#pragma once

// Makes the feature, upgrade and tier-stats types nameable from scene data. Safe to call more
// than once.
void RegisterProgressionTypes();
