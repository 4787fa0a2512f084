#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}
class PlayerController;

// The trigger volume of a section gate: reports the passing character once, then switches
// itself off.
class SectionGateSingle : public engine::Component {
public:
    engine::Event<PlayerController*> PlayerTriggered;

    void OnVolumeEntered(engine::Collider& other) override;
};
