/*
 * Registers the badge target as a component and its health table as an asset for scene data.
 */
#include "game/runner/badges/BadgeTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/badges/BadgeStatsSO.h"
#include "game/runner/badges/VimbleBadgePrototype.h"

void RegisterBadgeTypes() {
    engine::ComponentRegistry::Register<VimbleBadgePrototype>();
    engine::Assets::Register<BadgeStatsSO>();
}
