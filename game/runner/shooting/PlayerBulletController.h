#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/runner/shooting/ParticleBulletController.h"

class ITargetable;
namespace engine {
class Object;
}

// The forward bullet of the character and the creatures: damages what it hits through
// ITargetable and reports hits on end-wall blocks.
class PlayerBulletController : public ParticleBulletController {
public:
    static constexpr float kExplosionDuration = 1.0f;

    // A wall block was hit: the object of the collider hit and the bullet's power.
    static inline engine::Event<engine::Object&, float> BulletHitBlock;

    engine::Vec3 GetDirectionVector() const override { return engine::math::Forward(); }
    void OnVolumeEntered(engine::Collider& other) override;

    // Arms the bullet: recolours its particles by the colour name, restarts them, and flies from
    // where it is now.
    void SetupBullet(float power, float maxTravelDistance, std::string_view particleName);
    // The target's hit with this bullet's power, then one light haptic. A target that throws is
    // logged; the bullet still counts the hit.
    void DealDamage(ITargetable& target);
    void InvokeExplosionVFX(const engine::Vec3& position);

    const std::string& ParticleName() const { return _particleName; }
    std::vector<engine::Ref<engine::ParticleSystem>>& BulletParticles() { return _bulletParticles; }

    template <class Archive>
    void Fields(Archive& ar) {
        ParticleBulletController::Fields(ar);
        ar.Field("_bulletParticles", _bulletParticles);
    }
    // Built with the pools, at boot: the colour table is read now and the name gets its room, so
    // the first shot in a level makes nothing.
    void OnAfterLoad();

private:
    ITargetable* TargetOf(engine::Collider& other) const;
    void PlayLightImpact();

    std::string _particleName;
    std::vector<engine::Ref<engine::ParticleSystem>> _bulletParticles;
};
