#pragma once

#include "engine/core/Event.h"
#include "game/runner/gates/BaseGateState.h"

// The gate while its blocker stands: hits go to the blocker and passing does nothing.
class DeactiveState : public BaseGateState {
public:
    using BaseGateState::BaseGateState;

    engine::Event<> Entered;

    void Enter() override;
    void OnVolumeEntered() override {}
    // Hands the hit's power to the blocker, whose death switches the gate back to active.
    void TakeHit() override;
};
