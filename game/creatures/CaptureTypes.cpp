/*
 * Hands eleven component types to the engine's registry, one Register call per type, and keeps no
 * state of its own.
 */
#include "game/creatures/CaptureTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/creatures/CatchOrbLockView.h"
#include "game/creatures/CatchorbLockBehavior.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/creatures/CollectableCatchorbView.h"
#include "game/creatures/CollectableCatchorbWithMonling.h"
#include "game/creatures/ConveyorBeltController.h"
#include "game/creatures/PlayerEffectorTrigger.h"
#include "game/creatures/SectionGateController.h"
#include "game/creatures/SectionGateSingle.h"
#include "game/creatures/SpinAnimator.h"
#include "game/creatures/VimbleBallPrototype.h"

// Defined outside any namespace to match its header; the using directive stays inside the body, so
// the short type names don't leak into the rest of the file.
void RegisterCaptureTypes() {
    using namespace Tavrin::Game::Scripts;
    // The type is passed as a template argument, so a further component needs its header included
    // above as well as a line here.
    engine::ComponentRegistry::Register<CollectableCatchorbBehavior>();
    engine::ComponentRegistry::Register<CollectableCatchorbWithMonling>();
    engine::ComponentRegistry::Register<CollectableCatchorbView>();
    engine::ComponentRegistry::Register<CatchorbLockBehavior>();
    engine::ComponentRegistry::Register<CatchOrbLockView>();
    engine::ComponentRegistry::Register<ConveyorBeltController>();
    engine::ComponentRegistry::Register<SectionGateController>();
    engine::ComponentRegistry::Register<SectionGateSingle>();
    engine::ComponentRegistry::Register<PlayerEffectorTrigger>();
    engine::ComponentRegistry::Register<SpinAnimator>();
    engine::ComponentRegistry::Register<VimbleBallPrototype>();
}
