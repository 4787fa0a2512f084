#pragma once

// Makes the character's controller nameable from scene data.
// Safe to call more than once.
void RegisterCharacterTypes();
