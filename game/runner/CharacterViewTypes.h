/*
 * Declares the call that makes PlayerView nameable from scene data.
 */
#pragma once

void RegisterCharacterViewTypes();
