/*
 * Looks up the gate's blocker and works out what one hit adds.
 */
#include "game/runner/gates/GateData.h"

#include "game/runner/gates/GateBlockerController.h"

::GateBlockerController* GateData::GateBlockerController() const { return gateBlockerController.Get(); }

// For the Power type, incomingPower must already hold the current hit's power.
float GateData::GetChangeAmount() {
    switch (gateChangeType) {
        case EGateChangeType::ChangeRate: changeAmount = static_cast<float>(changeRate); break;
        case EGateChangeType::Power: changeAmount = incomingPower; break;
        default: changeAmount = 0; break;
    }
    return changeAmount;
}
