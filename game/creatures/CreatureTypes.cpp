/*
 * Registers the creature components and their clip events and installs the debug handler; it has
 * to run before scene data that names these components is read.
 */
#include "game/creatures/CreatureTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/creatures/BaseMonlingBehavior.h"
#include "game/creatures/DebugMonlingAdder.h"
#include "game/creatures/MonlingBehavior.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/MonlingView.h"

void RegisterCreatureTypes() {
    using namespace Tavrin::Game::Scripts;
    engine::ComponentRegistry::Register<MonlingQueueController>();
    engine::ComponentRegistry::Register<MonlingBehavior>();
    engine::ComponentRegistry::Register<MonlingView>();
    // Registered on the base class, so the creature types derived from it share these two
    // handlers; the string is the name a clip's event must carry.
    engine::AnimationEvents::Register<Abstract::BaseMonlingBehavior>("FireProjectile",
                                                                     &Abstract::BaseMonlingBehavior::FireProjectile);
    engine::AnimationEvents::Register<Abstract::BaseMonlingBehavior>(
        "CompleteAnimationCycle", &Abstract::BaseMonlingBehavior::CompleteAnimationCycle);
    DebugMonlingAdder::Install();
}
