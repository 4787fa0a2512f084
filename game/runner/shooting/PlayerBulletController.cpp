/*
 * Arms a pooled bullet with a colour name, then sorts what it runs into by the collider's tag.
 * Gates and targets take damage through ITargetable, while end-wall blocks only raise an event
 * carrying the power. Each of the three hits ends in Reset, which clears the power and the active
 * flag, so whatever needs the power has to run before it. The stored name colours both the
 * particles and the explosion.
 */
#include "game/runner/shooting/PlayerBulletController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/services/Haptics.h"
#include "game/runner/effects/ParticleColors.h"
#include "game/runner/effects/VFXSpawner.h"
#include "game/runner/shooting/ITargetable.h"

void PlayerBulletController::OnAfterLoad() {
    ParticleColors::TryLoadParticleColorsSO();
    _particleName.reserve(64);
}

void PlayerBulletController::SetupBullet(float power, float maxTravelDistance, std::string_view particleName) {
    _particleName.assign(particleName);
    // Off and on again restarts the particle systems with their new colours.
    GetObject().SetActive(false);
    for (const auto& ref : _bulletParticles)
        if (engine::ParticleSystem* system = ref.Get()) ParticleColors::Apply(*system, _particleName, _particleName);
    GetObject().SetActive(true);
    // The qualified name picks the base version, which this class's overload hides. It comes last
    // because movement and hits both wait for the active flag it sets.
    ParticleBulletController::SetupBullet(power, maxTravelDistance);
}

ITargetable* PlayerBulletController::TargetOf(engine::Collider& other) const {
    ITargetable* target = other.GetComponent<ITargetable>();
    if (!target)
        engine::Log::Warning(fmt::format("{0}: '{1}' is tagged \"{2}\" but has no ITargetable; no damage dealt",
                                         ToString(), other.GetObject().Name(), other.Tag()));
    return target;
}

void PlayerBulletController::PlayLightImpact() {
    GetWorld().GetSystem<engine::Haptics>().PlayPreset(engine::HapticPattern::LightImpact);
}

void PlayerBulletController::DealDamage(ITargetable& target) {
    // A copy, so the value passed on does not depend on what happens to the bullet's own field
    // during the call.
    const float power = _power;
    engine::World::Guard(this, "ITargetable::TakeDamage", [&] { target.TakeDamage(power, nullptr); });
    PlayLightImpact();
}

void PlayerBulletController::InvokeExplosionVFX(const engine::Vec3& position) {
    VFXSpawner::SpawnExplosion(_particleName, position, position, kExplosionDuration);
}

void PlayerBulletController::OnVolumeEntered(engine::Collider& other) {
    // Back in the pool already (an earlier pair of this step): not a second hit.
    if (!_isActive) return;
    if (other.CompareTag("Gate")) {
        // A gate without an ITargetable still uses up the bullet, and a gate hit shows no
        // explosion.
        if (ITargetable* target = TargetOf(other)) DealDamage(*target);
        Reset();
    }
    if (other.CompareTag("Targetable")) {
        if (ITargetable* target = TargetOf(other)) {
            DealDamage(*target);
            InvokeExplosionVFX(target->GetExplosionPosition());
        }
        Reset();
    }
    if (other.CompareTag("EndGameBlock")) {
        const float power = _power;
        engine::World::Guard(this, "PlayerBulletController::BulletHitBlock",
                             [&] { BulletHitBlock.Raise(other.GetObject(), power); });
        const engine::Bounds bounds = other.GetBounds();
        // Centred on the block in x and y, one unit beyond its low-z face: centre z 50 with extent
        // 2 gives 50 - 2 - 1 = 47.
        InvokeExplosionVFX({bounds.center.x, bounds.center.y, bounds.center.z - bounds.extents.z - 1.0f});
        Reset();
        PlayLightImpact();
    }
}
