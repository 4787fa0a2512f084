#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"

// The pooled explosion ("Explosion"): recolours its particle systems to match the bullet.
class ExplosionVFX : public engine::Component {
public:
    // Gradients by the colour name, start colours by the colour name + "Explosion".
    void SetParticleColor();
    void SetupExplosion(std::string_view particleName);

    const std::string& ParticleName() const { return _particleName; }
    std::vector<engine::Ref<engine::ParticleSystem>>& Particles() { return _particles; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_particles", _particles);
    }
    // Built with the pools, at boot: the colour table is read now and the names get their room,
    // so the first explosion in a level makes nothing.
    void OnAfterLoad();

private:
    std::vector<engine::Ref<engine::ParticleSystem>> _particles;
    std::string _particleName;
    std::string _startColorName;  // kept to reuse its storage from one explosion to the next
};
