/*
 * Adds hits to the coefficient in the shared gate data and keeps it within plus or minus
 * maxEffectCoef. Passing the gate changes no data here; it is only announced.
 */
#include "game/runner/gates/ActiveState.h"

#include "game/runner/gates/GateCooldown.h"

void ActiveState::Enter() {
    Entered.Raise();
    ClampEffectCoef();
}

void ActiveState::OnVolumeEntered() {
    GateCooldown::StartCooldown();
    TriggerEntered.Raise();
}

void ActiveState::TakeHit() {
    const float amount = _gateData->GetChangeAmount();
    ChangeEffectCoef(amount);
    ClampEffectCoef();
    // With a maximum of 10, a hit of 5 on 8 leaves 10 but reports 5.
    TookHit.Raise(amount);
}

void ActiveState::ChangeEffectCoef(float amount) { _gateData->effectCoef += amount; }

void ActiveState::ClampEffectCoef() {
    const float max = static_cast<float>(_gateData->maxEffectCoef);
    if (_gateData->effectCoef < -max) _gateData->effectCoef = -max;
    if (_gateData->effectCoef > max) _gateData->effectCoef = max;
}
