/*
 * Emits particles and moves them step by step. Simulate() first ages and moves the living, then
 * emits by rate and by bursts, so new particles start at age 0 and first move in the next step.
 * The rate, the bursts and Emit() all end in SpawnParticles(), which enforces the particle limit.
 * _emitting says the cycle is producing, while _playing lasts until a one-shot's final particle
 * has died.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

namespace {
constexpr float kGravity = 9.81f;
constexpr int kParticleCap = 100000;
constexpr std::size_t kGradientKeyRoom = 8;
}  // namespace

void ParticleSystem::OnEnabled() {
    GetWorld().GetSystem<RenderRegistry>().Add(this);
    if (_playOnActivate) {
        // Play() does nothing while already emitting, so the stop is needed for a fresh start.
        Stop(true);
        Play();
    }
}

void ParticleSystem::OnDisabled() {
    Stop(true);
    if (auto* r = GetWorld().FindSystem<RenderRegistry>()) r->Remove(this);
}

// Lowering the limit removes no live particles; it only blocks new ones until the count falls
// below it.
void ParticleSystem::SetMaxParticles(int n) { _maxParticles = n < 0 ? 0 : (n > kParticleCap ? kParticleCap : n); }

void ParticleSystem::Play() {
    if (_playing && _emitting) return;
    _playing = true;
    _emitting = true;
    _time = 0;
    _rateCarry = 0;
    ReserveParticles();
}

void ParticleSystem::ReserveParticles() {
    // Clamped again because Fields() can set the limit without SetMaxParticles().
    const int cap = math::Clamp(_maxParticles, 0, kParticleCap);
    if (_particles.capacity() < static_cast<std::size_t>(cap)) _particles.reserve(static_cast<std::size_t>(cap));
    // Pooled effects are recoloured when used: room for a gradient of a usual size.
    Gradient& g = _colorOverLifetime.color;
    if (g.colorKeys.capacity() < kGradientKeyRoom) g.colorKeys.reserve(kGradientKeyRoom);
    if (g.alphaKeys.capacity() < kGradientKeyRoom) g.alphaKeys.reserve(kGradientKeyRoom);
}

void ParticleSystem::Stop(bool clear) {
    _emitting = false;
    _playing = false;
    if (clear) Clear();
}

void ParticleSystem::Emit(int count) {
    if (count > 0) SpawnParticles(count);
}

Color ParticleSystem::ParticleColor(const Particle& p) const {
    if (!_colorOverLifetime.enabled) return p.startColor;
    const Color g = _colorOverLifetime.color.Evaluate(p.lifetime > 0 ? p.age / p.lifetime : 1.0f);
    return {p.startColor.r * g.r, p.startColor.g * g.g, p.startColor.b * g.b, p.startColor.a * g.a};
}

void ParticleSystem::Simulate(float dt) {
    if (!(dt > 0)) return;  // also refuses NaN
    // Age and move what is alive; the dead leave by swapping with the last.
    const Vec3 gravity{0, -kGravity * _gravityModifier, 0};
    for (std::size_t i = 0; i < _particles.size();) {
        Particle& p = _particles[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The index stays put, so the particle moved in from the back gets its own step next.
            // The order of particles is not kept.
            p = _particles.back();
            _particles.pop_back();
            continue;
        }
        // Velocity changes before position, so gravity already acts on this step's movement.
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (_emitting) {
        const float duration = _duration > 0.01f ? _duration : 0.01f;
        float from = _time;
        float to = _time + dt;
        if (_emission.enabled && _emission.rateOverTime > 0) {
            // A one-shot emits only for what is left of its cycle: at 4.9 of 5 seconds, a step of
            // 0.25 counts as 0.1.
            const float emitTime = _looping ? dt : std::fmax(0.0f, std::fmin(to, duration) - from);
            _rateCarry += static_cast<double>(_emission.rateOverTime) * emitTime;
            // A hair of slack so 60 steps of 1/60 s at 10 per second make 10, not 9.
            const int n = static_cast<int>(std::floor(_rateCarry + 1e-6));
            // The fraction waits for later steps: 10 per second over 0.25 s makes 2.5, so 2 spawn
            // and 0.5 carries over.
            _rateCarry -= n;
            if (n > 0) SpawnParticles(n);
        }
        if (_looping) {
            // Long steps may wrap the cycle more than once.
            while (to >= duration) {
                // With duration 1, time 0.8 and a step of 0.5, this covers [0.8, 1), and the call
                // after the loop covers [0, 0.3).
                EmitWindow(from, duration);
                from = 0;
                to -= duration;
            }
            EmitWindow(from, to);
            _time = to;
        } else {
            EmitWindow(from, std::fmin(to, duration));
            _time = std::fmin(to, duration);
            if (to >= duration) _emitting = false;
        }
    } else if (_playing) {
        // A finished one-shot keeps counting time while its last particles live.
        _time += dt;
    }
    if (_playing && !_emitting && _particles.empty()) _playing = false;
}

// The window is half-open, so a burst on the border of two steps fires once. A burst time at or
// past the duration never fires.
void ParticleSystem::EmitWindow(float from, float to) {
    if (!_emission.enabled || to <= from) return;
    for (const ParticleBurst& b : _emission.bursts) {
        const int cycles = b.cycles < 1 ? 1 : b.cycles;
        const float interval = b.interval > 0 ? b.interval : 0;
        for (int k = 0; k < cycles; ++k) {
            // A burst at 0.5 with 3 cycles and interval 0.1 fires at 0.5, 0.6 and 0.7; without an
            // interval it fires once.
            const float t = b.time + static_cast<float>(k) * interval;
            if (t >= from && t < to) SpawnParticles(b.count);
            if (interval == 0) break;
        }
    }
}

void ParticleSystem::SpawnParticles(int count) {
    const int cap = math::Clamp(_maxParticles, 0, kParticleCap);
    const Transform& t = GetTransform();
    const Vec3 origin = t.Position();
    const Quat rotation = t.Rotation();
    Random& random = GetWorld().GetRandom();
    const float spread = math::Clamp(_coneAngle, 0.0f, 180.0f) * math::Deg2Rad;
    // Particles over the limit are dropped, not saved for later.
    for (int i = 0; i < count && static_cast<int>(_particles.size()) < cap; ++i) {
        // Uniform over the cone's cap of directions.
        const float cosMax = std::cos(spread);
        // Drawing the cosine evenly, not the angle, spreads directions evenly over the cap. An
        // angle of 0 sends everything straight ahead, and 180 covers the full sphere.
        const float cosTheta = 1.0f - random.Value() * (1.0f - cosMax);
        // Rounding can push the difference just below zero, where the root would be NaN.
        const float sinTheta = std::sqrt(std::fmax(0.0f, 1.0f - cosTheta * cosTheta));
        const float phi = random.Value() * 2.0f * math::Pi;
        const Vec3 local{sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta};
        Particle p;
        p.position = origin;
        p.velocity = rotation * local * _startSpeed;
        p.startColor = _startColor;
        p.size = _startSize;
        // Keeps the lifetime above zero, so the particle exists until the next step ages it.
        p.lifetime = _startLifetime > 0 ? _startLifetime : 0.0001f;
        _particles.push_back(p);
    }
}

}  // namespace engine
