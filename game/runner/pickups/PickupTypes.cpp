/*
 * Registers the pickup components with the engine's registry in one call, which has to come before
 * loading any scene data that names them; a new pickup component is added here.
 */
#include "game/runner/pickups/PickupTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/pickups/CollectableAnimator.h"
#include "game/runner/pickups/CollectableCoinController.h"
#include "game/runner/pickups/ConveyerBeltView.h"
#include "game/runner/pickups/SpeedEffectorController.h"

void RegisterPickupTypes() {
    engine::ComponentRegistry::Register<CollectableCoinController>();
    engine::ComponentRegistry::Register<CollectableAnimator>();
    engine::ComponentRegistry::Register<SpeedEffectorController>();
    engine::ComponentRegistry::Register<ConveyerBeltView>();
}
