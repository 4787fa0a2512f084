#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tavrin::Game::Scripts {

// On the character's animated model: relays the attack clip's event as a game-wide signal.
class PlayerAnimationEventController : public engine::Component {
public:
    static inline engine::Event<> AttackEventFired;

    // Called by the attack clip's event.
    void FireAttackEvent() { AttackEventFired.Raise(); }

    template <class Archive>
    void Fields(Archive&) {}
};

}  // namespace Tavrin::Game::Scripts
