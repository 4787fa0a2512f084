/*
 * Registers the gate controllers, views, blockers and moving animation as components, and the gate
 * color materials as an asset, so that scene data can name them.
 */
#include "game/runner/GateTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/GateBlockerController.h"
#include "game/runner/GateBlockerView.h"
#include "game/runner/GateColorMaterialsSO.h"
#include "game/runner/GateController.h"
#include "game/runner/GateView.h"
#include "game/runner/GateWithChangeRateView.h"
#include "game/runner/MovingGateAnimation.h"

void RegisterGateTypes() {
    engine::ComponentRegistry::Register<GateController>();
    engine::ComponentRegistry::Register<GateView>();
    engine::ComponentRegistry::Register<GateWithChangeRateView>();
    engine::ComponentRegistry::Register<GateBlockerController>();
    engine::ComponentRegistry::Register<GateBlockerView>();
    engine::ComponentRegistry::Register<MovingGateAnimation>();
    // This type is shared data rather than a component, so it goes to the asset registry.
    engine::Assets::Register<GateColorMaterialsSO>();
}
