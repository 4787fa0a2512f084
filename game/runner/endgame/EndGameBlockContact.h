#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {
class Collider;
}

// On each end-wall block: tells the character that it ran into a standing block (which ends the
// run). A fallen block is inactive and reports nothing.
class EndGameBlockContact : public engine::Component {
public:
    static constexpr const char* kPlayerTag = "Player";

    // The block's world position.
    static inline engine::Event<engine::Vec3> PlayerTouchedBlock;

    void OnVolumeEntered(engine::Collider& other) override;

    template <class Archive>
    void Fields(Archive&) {}
};
