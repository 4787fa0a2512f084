#pragma once

// Makes the badge targets and their stats asset nameable from scene data.
// Safe to call more than once.
void RegisterBadgeTypes();
