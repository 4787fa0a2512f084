/*
 * Holds a name, a lifetime gradient and a start colour, which are filled either through the
 * archive or all at once by the constructor, and are read-only to callers after that.
 */
#pragma once

#include <string>

#include "engine/core/Math.h"
#include "engine/render/Gradient.h"

// One named colour set of the particle colour table.
class ParticleConfig {
public:
    const std::string& ParticleName() const { return _particleName; }
    const engine::Gradient& ColorOverLifetime() const { return _colorOverLifetime; }
    engine::Color StartColor() const { return _startColor; }

    ParticleConfig() = default;
    ParticleConfig(std::string name, engine::Gradient colorOverLifetime, engine::Color startColor)
        : _particleName(std::move(name)), _colorOverLifetime(std::move(colorOverLifetime)), _startColor(startColor) {}

    // The quoted names are the keys the archive sees, so renaming one means changing the stored
    // data with it.
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_particleName", _particleName);
        ar.Field("_colorOverLifetime", _colorOverLifetime);
        ar.Field("_startColor", _startColor);
    }

private:
    std::string _particleName;
    engine::Gradient _colorOverLifetime;
    // An entry that is never given a start colour stays white, so it does not depend on an
    // uninitialised value.
    engine::Color _startColor = engine::Color::White();
};
