/*
 * Declares the call that makes the character's view known to scenes.
 */
#pragma once

void RegisterCharacterViewTypes();
