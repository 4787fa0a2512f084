#pragma once

// Makes the end wall, its blocks' contact and the end-game and finish-line triggers nameable from
// scene data.
// Safe to call more than once.
void RegisterEndGameTypes();
