#pragma once

#include "engine/core/Event.h"
#include "game/runner/gates/BaseGateState.h"

// The gate takes hits on its coefficient and applies it when the character passes.
class ActiveState : public BaseGateState {
public:
    using BaseGateState::BaseGateState;

    engine::Event<> Entered;
    // The amount the hit added, before the clamp.
    engine::Event<float> TookHit;
    engine::Event<> TriggerEntered;

    // Raises Entered, then brings the coefficient back within the maximum.
    void Enter() override;
    // Starts the shared cooldown, then raises TriggerEntered.
    void OnVolumeEntered() override;
    void TakeHit() override;

    // Adds without clamping.
    void ChangeEffectCoef(float amount);
    void ClampEffectCoef();
};
