/*
 * Finds a colour set by scanning the list in order, and returns a pointer into `_particleConfigs`
 * itself, which stays usable only while that vector is not resized or reordered.
 */
#include "game/runner/effects/ParticleColorsSO.h"

const ParticleConfig* ParticleColorsSO::GetParticleConfig(std::string_view name) const {
    for (const ParticleConfig& c : _particleConfigs)
        if (c.ParticleName() == name) return &c;
    return nullptr;
}
