/*
 * Hands the explosion component and the colour table to separate registries, one for components,
 * one for assets.
 */
#include "game/runner/effects/EffectTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/runner/effects/ExplosionVFX.h"
#include "game/runner/effects/ParticleColorsSO.h"

void RegisterEffectTypes() {
    engine::ComponentRegistry::Register<ExplosionVFX>();
    engine::Assets::Register<ParticleColorsSO>();
}
