/*
 * Registers the two components by type, and the attack handler under the event name that animation
 * data uses.
 */
#include "game/runner/shooting/ShootingTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/shooting/PlayerAnimationEventController.h"
#include "game/runner/shooting/PlayerBulletController.h"

void RegisterShootingTypes() {
    using Tavrin::Game::Scripts::PlayerAnimationEventController;
    engine::ComponentRegistry::Register<PlayerBulletController>();
    engine::ComponentRegistry::Register<PlayerAnimationEventController>();
    // The string is the lookup key, separate from the C++ method name, so renaming the method must
    // leave it alone.
    engine::AnimationEvents::Register<PlayerAnimationEventController>("FireAttackEvent",
                                                                      &PlayerAnimationEventController::FireAttackEvent);
}
