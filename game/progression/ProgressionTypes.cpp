/*
 * Hands the two progression controllers to the component registry and the tier stats to the asset
 * registry, each under its own type.
 */
#include "game/progression/ProgressionTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/progression/FeatureController.h"
#include "game/progression/TierStatsSO.h"
#include "game/progression/UpgradeController.h"

void RegisterProgressionTypes() {
    engine::ComponentRegistry::Register<FeatureController>();
    engine::ComponentRegistry::Register<UpgradeController>();
    engine::Assets::Register<TierStatsSO>();
}
