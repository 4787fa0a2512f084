/*
 * Passes the player controller, the speed effector and the conveyer belt view to the component
 * registry, one call per type.
 */
#include "game/runner/CharacterTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/ConveyerBeltView.h"
#include "game/runner/PlayerController.h"
#include "game/runner/SpeedEffectorController.h"

void RegisterCharacterTypes() {
    engine::ComponentRegistry::Register<PlayerController>();
    engine::ComponentRegistry::Register<SpeedEffectorController>();
    engine::ComponentRegistry::Register<ConveyerBeltView>();
}
