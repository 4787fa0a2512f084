/*
 * Registers PlayerView as a component, separately from the character's controller.
 */
#include "game/runner/CharacterViewTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/PlayerView.h"

void RegisterCharacterViewTypes() {
    engine::ComponentRegistry::Register<PlayerView>();
}
