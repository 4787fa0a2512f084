#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {
class Collider;
}

// The volume before the end wall: the character has reached the final stretch (the cameras
// switch and the distance counting begins). Every entry of the character announces it.
class EndGameTrigger : public engine::Component {
public:
    static inline engine::Event<> EndGameStarted;

    void OnVolumeEntered(engine::Collider& other) override;

    template <class Archive>
    void Fields(Archive&) {}
};
