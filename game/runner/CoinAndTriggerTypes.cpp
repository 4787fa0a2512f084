/*
 * Registers the coin controller, the collectable animator and the two end-of-level triggers as
 * components. No asset type belongs to this group, so ComponentRegistry alone is used.
 */
#include "game/runner/CoinAndTriggerTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/CollectableAnimator.h"
#include "game/runner/CollectableCoinController.h"
#include "game/runner/EndGameTrigger.h"
#include "game/runner/FinishLineTrigger.h"

void RegisterCoinAndTriggerTypes() {
    engine::ComponentRegistry::Register<CollectableCoinController>();
    engine::ComponentRegistry::Register<CollectableAnimator>();
    engine::ComponentRegistry::Register<EndGameTrigger>();
    engine::ComponentRegistry::Register<FinishLineTrigger>();
}
