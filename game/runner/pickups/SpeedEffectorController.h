#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/render/MeshRenderer.h"
#include "game/runner/character/PlayerController.h"

namespace engine {
class Collider;
}

// A speed belt: while the character is on it, its speed is held at the base speed plus the
// amount; leaving drops it back to the base speed. One hold at a time: a belt entered while
// another hold is in force waits for it to be released.
class SpeedEffectorController : public engine::Component {
public:
    void OnFrame() override;
    void OnVolumeEntered(engine::Collider& other) override;
    void OnVolumeExited(engine::Collider& other) override;

    // Speed and maximum = base + amount (at least 1); the hold is taken.
    void EffectFrogSpeed();

    bool CanEffectSpeed() const { return _canEffectSpeed; }
    PlayerController* RememberedPlayer() const { return _playerController.Get(); }
    float SpeedToAdd() const { return _speedToAdd; }
    void SetSpeedToAdd(float amount) { _speedToAdd = amount; }
    void SetConveyorBeltSpeed(float speed) { _conveyorBeltSpeed = speed; }
    void SetConveyorBeltMeshRenderer(engine::MeshRenderer* renderer) { _conveyorBeltMeshRenderer = renderer; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_speedToAdd", _speedToAdd);
        ar.Field("_conveyorBeltSpeed", _conveyorBeltSpeed);
        ar.Field("_conveyorBeltMeshRenderer", _conveyorBeltMeshRenderer);
    }

private:
    engine::Routine TryEffectFrogSpeed();

    float _speedToAdd = 1;
    float _conveyorBeltSpeed = 0.9f;
    engine::Ref<engine::MeshRenderer> _conveyorBeltMeshRenderer;
    engine::Ref<PlayerController> _playerController;
    bool _canEffectSpeed = false;
};
