/*
 * Registers the character's view component so that scene data can name it.
 */
#include "game/runner/character/CharacterViewTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/character/PlayerView.h"

void RegisterCharacterViewTypes() {
    engine::ComponentRegistry::Register<PlayerView>();
}
