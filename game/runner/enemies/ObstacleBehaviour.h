#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

// Something on the track that knocks the character back the first time it is touched. Enemies
// and gate blockers build on it.
class ObstacleBehaviour : public engine::Component {
public:
    void OnVolumeEntered(engine::Collider& other) override;

    float Damage() const { return _damage; }
    void SetDamage(float damage) { _damage = damage; }
    bool IsTriggered() const { return _isTriggered; }
    void SetTriggered(bool triggered) { _isTriggered = triggered; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_damage", _damage);
        ar.Field("_isTriggered", _isTriggered);
    }

protected:
    float _damage = 30;
    bool _isTriggered = false;
};
