#include "game/runner/effects/ParticleColors.h"

#include <set>
#include <string>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/scene/Assets.h"

namespace {
// Names already reported missing; a bullet asks on every shot.
std::set<std::string, std::less<>>& ReportedNames() {
    static std::set<std::string, std::less<>> names;
    return names;
}
}  // namespace

void ParticleColors::TryLoadParticleColorsSO() {
    if (_isInitialized) return;
    _isInitialized = true;
    // Load reports a missing asset, one of another type, or bad data with its file and field.
    _particleColorsSO = engine::Assets::Load<ParticleColorsSO>(kAssetName);
}

const ParticleConfig* ParticleColors::GetParticleConfig(std::string_view name) {
    TryLoadParticleColorsSO();
    return _particleColorsSO ? _particleColorsSO->GetParticleConfig(name) : nullptr;
}

const ParticleConfig* ParticleColors::Require(std::string_view name) {
    const ParticleConfig* config = GetParticleConfig(name);
    if (!config) {
        auto& reported = ReportedNames();
        if (reported.find(name) == reported.end()) {
            reported.emplace(name);
            engine::Log::Warning(fmt::format("ParticleColors: \"{0}\" has no entry named \"{1}\"; the colour stays",
                                             kAssetName, name));
        }
    }
    return config;
}

void ParticleColors::Apply(engine::ParticleSystem& system, std::string_view gradientName,
                           std::string_view startColorName) {
    if (system.ColorOverLifetime().enabled) {
        // Assignment reuses the module's key storage, so a repeat recolour allocates nothing.
        if (const ParticleConfig* c = Require(gradientName)) system.ColorOverLifetime().color = c->ColorOverLifetime();
    }
    if (system.StartColor() != engine::Color::White()) {
        if (const ParticleConfig* c = Require(startColorName)) system.SetStartColor(c->StartColor());
    }
}

void ParticleColors::ResetForTests() {
    _isInitialized = false;
    _particleColorsSO.reset();
    ReportedNames().clear();
}
