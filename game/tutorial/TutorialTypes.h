#pragma once

// Makes the tutorial components and the kinds of tutorial sequences and steps nameable from scene
// data. Safe to call more than once.
void RegisterTutorialTypes();
