#pragma once

#include "engine/core/Component.h"

namespace engine {
class Collider;
}
class PlayerController;

namespace Tavrin::Game::Scripts {

// A volume on the track that switches the creature queue's attacks on or off as the character
// passes.
class PlayerEffectorTrigger : public engine::Component {
public:
    void OnVolumeEntered(engine::Collider& other) override;

    // On starts the queue's attack rotation; off lets the running attack finish and starts no more.
    void ChangePlayerCanAttack(PlayerController* player);
    // Holds the character's top speed at its base speed plus the amount; nothing calls it.
    void ChangePlayerSpeed(PlayerController* player);

    void SetCanAttackAfterPassing(bool canAttack) { _canAttackAfterPassing = canAttack; }
    void SetSpeedChangeAmount(float amount) { _speedChangeAmount = amount; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_speedChangeAmount", _speedChangeAmount);
        ar.Field("_canAttackAfterPassing", _canAttackAfterPassing);
    }

private:
    float _speedChangeAmount = -2;
    bool _canAttackAfterPassing = false;
};

}  // namespace Tavrin::Game::Scripts
