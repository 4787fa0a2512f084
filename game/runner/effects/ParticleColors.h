#pragma once

#include <memory>
#include <string_view>

#include "engine/render/ParticleSystem.h"
#include "game/runner/effects/ParticleColorsSO.h"

// The "ParticleColorsSO" asset, loaded on the first lookup and kept for the rest of the run.
class ParticleColors {
public:
    static constexpr std::string_view kAssetName = "ParticleColorsSO";

    // Null when the table lacks the name (or there is no table). The entry lives as long as the
    // loaded table, so callers read it in place instead of copying its gradient.
    static const ParticleConfig* GetParticleConfig(std::string_view name);
    // Tries the load once, whatever its result.
    static void TryLoadParticleColorsSO();

    // Recolours one particle system: the lifetime gradient of `gradientName` when that module is
    // on, and the start colour of `startColorName` unless the start colour is pure white. A name
    // the table lacks leaves that colour as it was, with one warning per name.
    static void Apply(engine::ParticleSystem& system, std::string_view gradientName, std::string_view startColorName);

    // Tests only: forget the table so the next lookup loads again.
    static void ResetForTests();

private:
    static const ParticleConfig* Require(std::string_view name);

    static inline bool _isInitialized = false;
    static inline std::shared_ptr<const ParticleColorsSO> _particleColorsSO;
};
