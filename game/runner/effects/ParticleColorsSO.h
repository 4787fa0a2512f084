#pragma once

#include <string_view>
#include <vector>

#include "game/runner/effects/ParticleConfig.h"

// The particle colour table: colour names to a lifetime gradient and a start colour.
class ParticleColorsSO {
public:
    std::vector<ParticleConfig> _particleConfigs;

    // The first entry of exactly that name, or null.
    const ParticleConfig* GetParticleConfig(std::string_view name) const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_particleConfigs", _particleConfigs);
    }
};
