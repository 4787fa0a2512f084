#include "game/runner/CharacterViewTypes.h"

#include "engine/scene/ComponentRegistry.h"

void RegisterCharacterViewTypes() {
}
