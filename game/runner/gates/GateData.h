#pragma once

#include "engine/core/Ref.h"
#include "game/runner/gates/EGateChangeType.h"
#include "game/runner/gates/EGateEffectType.h"

class GateBlockerController;

// A gate's settings and running values, shared by the gate and both of its states.
struct GateData {
    // The blocker in front of the gate, if any.
    engine::Ref<::GateBlockerController> gateBlockerController;
    // The coefficient stays within plus or minus this value.
    int maxEffectCoef = 0;
    // Changed by hits, applied when the character passes.
    float effectCoef = 0;
    // Added per hit when the change type is ChangeRate.
    int changeRate = 0;
    EGateChangeType gateChangeType = EGateChangeType::ChangeRate;
    EGateEffectType gateEffectType = EGateEffectType::Year;
    // Power of the hit being handled.
    float incomingPower = 0;
    // The amount of the last hit.
    float changeAmount = 0;

    // Spelled with :: because the property shares the type's name.
    ::GateBlockerController* GateBlockerController() const;

    // The amount one hit adds (the change rate, or the shot's power), kept in changeAmount.
    float GetChangeAmount();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("gateBlockerController", gateBlockerController);
        ar.Field("maxEffectCoef", maxEffectCoef);
        ar.Field("effectCoef", effectCoef);
        ar.Field("changeRate", changeRate);
        ar.Field("gateChangeType", gateChangeType);
        ar.Field("gateEffectType", gateEffectType);
        ar.Field("incomingPower", incomingPower);
        ar.Field("changeAmount", changeAmount);
    }
};
