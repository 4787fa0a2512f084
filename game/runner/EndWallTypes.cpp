/*
 * Registers the block controller, block contact and badge prototype as components, while the badge
 * stats go to the asset registry, as the tier stats do in the progression group.
 */
#include "game/runner/EndWallTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/BadgeStatsSO.h"
#include "game/runner/EndGameBlockContact.h"
#include "game/runner/EndGameBlockController.h"
#include "game/runner/VimbleBadgePrototype.h"

void RegisterEndWallTypes() {
    engine::ComponentRegistry::Register<EndGameBlockController>();
    engine::ComponentRegistry::Register<EndGameBlockContact>();
    engine::ComponentRegistry::Register<VimbleBadgePrototype>();
    engine::Assets::Register<BadgeStatsSO>();
}
