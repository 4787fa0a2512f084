/*
 * Stores the bullet's colour name, derives the start colour's name from it and applies both to
 * each particle system still present.
 */
#include "game/runner/effects/ExplosionVFX.h"

#include "game/runner/effects/ParticleColors.h"

namespace {
constexpr std::size_t kNameRoom = 64;
}

void ExplosionVFX::OnAfterLoad() {
    ParticleColors::TryLoadParticleColorsSO();
    _particleName.reserve(kNameRoom);
    _startColorName.reserve(kNameRoom);
}

void ExplosionVFX::SetupExplosion(std::string_view particleName) {
    _particleName.assign(particleName);
    SetParticleColor();
}

void ExplosionVFX::SetParticleColor() {
    _startColorName.assign(_particleName);
    // The name "Red" takes its gradient from "Red" and its start colour from "RedExplosion".
    _startColorName.append("Explosion");
    for (const auto& ref : _particles)
        if (engine::ParticleSystem* system = ref.Get()) ParticleColors::Apply(*system, _particleName, _startColorName);
}
