/*
 * Registers the gate components and the gate material set with the engine, in one call that covers
 * both the registry and the assets.
 */
#include "game/runner/gates/GateTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/gates/GateBlockerController.h"
#include "game/runner/gates/GateBlockerView.h"
#include "game/runner/gates/GateColorMaterialsSO.h"
#include "game/runner/gates/GateController.h"
#include "game/runner/gates/GateView.h"
#include "game/runner/gates/GateWithChangeRateView.h"
#include "game/runner/gates/MovingGateAnimation.h"

void RegisterGateTypes() {
    engine::ComponentRegistry::Register<GateController>();
    engine::ComponentRegistry::Register<GateView>();
    engine::ComponentRegistry::Register<GateWithChangeRateView>();
    engine::ComponentRegistry::Register<GateBlockerController>();
    engine::ComponentRegistry::Register<GateBlockerView>();
    engine::ComponentRegistry::Register<MovingGateAnimation>();
    // An asset, not a component: GateColorMaterialData loads it by name instead of finding it on
    // an object.
    engine::Assets::Register<GateColorMaterialsSO>();
}
