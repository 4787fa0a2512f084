#pragma once

// Makes the character's controller, the speed belts and the belt views nameable from scene data.
// Safe to call more than once.
void RegisterCharacterTypes();
