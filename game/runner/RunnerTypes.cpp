/*
 * Registers the runner's components and its particle color asset, then binds an animation event to
 * the method that handles it.
 */
#include "game/runner/RunnerTypes.h"

#include "engine/animation/AnimationEvents.h"
#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/ExplosionVFX.h"
#include "game/runner/ParticleColorsSO.h"
#include "game/runner/PlayerAnimationEventController.h"
#include "game/runner/PlayerBulletController.h"

void RegisterRunnerTypes() {
    using Tavrin::Game::Scripts::PlayerAnimationEventController;
    engine::ComponentRegistry::Register<PlayerBulletController>();
    engine::ComponentRegistry::Register<ExplosionVFX>();
    engine::ComponentRegistry::Register<PlayerAnimationEventController>();
    engine::Assets::Register<ParticleColorsSO>();
    // The string is the name the event is looked up by. Renaming the method does not change it, so
    // the two must be kept in step by hand.
    engine::AnimationEvents::Register<PlayerAnimationEventController>("FireAttackEvent",
                                                                      &PlayerAnimationEventController::FireAttackEvent);
}
