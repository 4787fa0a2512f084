#pragma once

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Gradient.h"

namespace engine {

struct ParticleBurst {
    float time = 0;     // seconds into the cycle
    int count = 10;
    int cycles = 1;     // how many times it repeats within a cycle
    float interval = 0.01f;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("time", time);
        ar.Field("count", count);
        ar.Field("cycles", cycles);
        ar.Field("interval", interval);
    }
};

struct EmissionModule {
    bool enabled = true;
    float rateOverTime = 10;  // particles per second
    std::vector<ParticleBurst> bursts;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("enabled", enabled);
        ar.Field("rateOverTime", rateOverTime);
        ar.Field("bursts", bursts);
    }
};

// Multiplies each particle's start colour by the gradient over its life.
struct ColorOverLifetimeModule {
    bool enabled = false;
    Gradient color;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("enabled", enabled);
        ar.Field("color", color);
    }
};

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Color startColor;
    float size = 1;
    float age = 0;
    float lifetime = 1;
};

// Emits and simulates particles in world space; the presenter reads Particles(). Particles
// leave from the object's position in a cone around its forward axis. Directions come from the
// world's random source, so headless runs repeat exactly. The simulation runs in the late frame
// phase while the object is active; deactivating stops and clears it, and with play-on-activate
// (the default) activating starts it afresh, which is how pooled effects play.
class ParticleSystem : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    // Starts emitting from the beginning of the cycle; nothing when already playing.
    void Play();
    // Stops emitting; live particles finish their lives unless cleared.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits now, wherever the cycle is.
    void Emit(int count);
    // Emitting, or (for a one-shot cycle) still showing particles of it.
    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Playing or holding live particles.
    bool IsAlive() const { return _playing || !_particles.empty(); }
    float Time() const { return _time; }

    std::span<const Particle> Particles() const { return _particles; }
    int ParticleCount() const { return static_cast<int>(_particles.size()); }
    // A particle's colour now: start colour times the colour-over-lifetime gradient when on.
    Color ParticleColor(const Particle& p) const;

    // One step of the simulation (the render registry calls it each frame).
    void Simulate(float dt);
    bool UsesRealTime() const { return _useRealTime; }

    Color StartColor() const { return _startColor; }
    void SetStartColor(const Color& c) { _startColor = c; }
    ColorOverLifetimeModule& ColorOverLifetime() { return _colorOverLifetime; }
    const ColorOverLifetimeModule& ColorOverLifetime() const { return _colorOverLifetime; }
    EmissionModule& Emission() { return _emission; }
    const EmissionModule& Emission() const { return _emission; }
    float Duration() const { return _duration; }
    void SetDuration(float d) { _duration = d > 0.01f ? d : 0.01f; }
    bool Looping() const { return _looping; }
    void SetLooping(bool on) { _looping = on; }
    bool PlayOnActivate() const { return _playOnActivate; }
    void SetPlayOnActivate(bool on) { _playOnActivate = on; }
    float StartLifetime() const { return _startLifetime; }
    void SetStartLifetime(float s) { _startLifetime = s; }
    float StartSpeed() const { return _startSpeed; }
    void SetStartSpeed(float s) { _startSpeed = s; }
    float StartSize() const { return _startSize; }
    void SetStartSize(float s) { _startSize = s; }
    float GravityModifier() const { return _gravityModifier; }
    void SetGravityModifier(float g) { _gravityModifier = g; }
    float ConeAngle() const { return _coneAngle; }
    void SetConeAngle(float degrees) { _coneAngle = degrees; }
    int MaxParticles() const { return _maxParticles; }
    void SetMaxParticles(int n);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("duration", _duration);
        ar.Field("looping", _looping);
        ar.Field("playOnActivate", _playOnActivate);
        ar.Field("startLifetime", _startLifetime);
        ar.Field("startSpeed", _startSpeed);
        ar.Field("startSize", _startSize);
        ar.Field("startColor", _startColor);
        ar.Field("gravityModifier", _gravityModifier);
        ar.Field("coneAngle", _coneAngle);
        ar.Field("maxParticles", _maxParticles);
        ar.Field("useRealTime", _useRealTime);
        ar.Field("emission", _emission);
        ar.Field("colorOverLifetime", _colorOverLifetime);
    }
    // Room for the most particles it may hold, made when it is built: a pooled effect's first play
    // comes in the middle of a level.
    void OnAfterLoad() { ReserveParticles(); }

private:
    void EmitWindow(float from, float to);  // bursts in [from, to) of the cycle
    void SpawnParticles(int count);
    void ReserveParticles();

    float _duration = 5;
    bool _looping = true;
    bool _playOnActivate = true;
    float _startLifetime = 5;
    float _startSpeed = 5;
    float _startSize = 1;
    Color _startColor = Color::White();
    float _gravityModifier = 0;
    float _coneAngle = 25;
    int _maxParticles = 1000;
    bool _useRealTime = false;
    EmissionModule _emission;
    ColorOverLifetimeModule _colorOverLifetime;

    std::vector<Particle> _particles;
    float _time = 0;
    double _rateCarry = 0;
    bool _playing = false;
    bool _emitting = false;
};

}  // namespace engine
