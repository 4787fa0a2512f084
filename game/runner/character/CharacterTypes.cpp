/*
 * Registers the character's controller component so that scene data can name it.
 */
#include "game/runner/character/CharacterTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/character/PlayerController.h"

void RegisterCharacterTypes() {
    engine::ComponentRegistry::Register<PlayerController>();
}
