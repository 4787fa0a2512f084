#pragma once

// Makes the level flow's component types nameable from scene data. Safe to call more than once.
void RegisterLevelFlowTypes();
