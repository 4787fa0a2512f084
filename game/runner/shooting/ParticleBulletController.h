#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

// Base of the pooled bullets: flies in a straight line at a fixed speed until it has covered its
// travel distance, then goes back to the pool.
class ParticleBulletController : public engine::Component {
public:
    void OnFrame() override;
    void OnVolumeEntered(engine::Collider& other) override = 0;
    virtual engine::Vec3 GetDirectionVector() const = 0;

    void SetupBullet(float power, float maxTravelDistance);
    void SetActive(bool active);
    // Power 0, inactive, and the object deactivated (which gives it back to the pool).
    void Reset();
    // Also true for a distance that is not a number, so such a bullet never flies for ever.
    bool IsAtMaxDistance() const;

    bool IsActive() const { return _isActive; }
    float Power() const { return _power; }
    float MaxTravelDistance() const { return _maxTravelDistance; }
    float BulletSpeed() const { return _bulletSpeed; }
    void SetBulletSpeed(float speed) { _bulletSpeed = speed; }
    engine::Vec3 StartingPosition() const { return startingPosition; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_bulletSpeed", _bulletSpeed);
    }

protected:
    float _bulletSpeed = 0;
    bool _isActive = false;
    float _power = 0;
    float _maxTravelDistance = 0;
    engine::Vec3 startingPosition{0};
};
