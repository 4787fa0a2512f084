/*
 * Forwards the coefficient to the attack-speed feature, which does the arithmetic; the feature is
 * fetched per call, and a missing one costs only a warning.
 */
#include "game/runner/gates/TongueRateGate.h"

#include "engine/core/Log.h"
#include "game/progression/FeatureController.h"

void TongueRateGate::InvokeGateEffect(float effectCoef) {
    FeatureController* features = FeatureController::instance();
    ::AttackSpeedFeature* attackSpeed = features ? features->AttackSpeedFeature() : nullptr;
    if (!attackSpeed) {
        engine::Log::Warning("TongueRateGate: no attack-speed feature; the gate changes nothing");
        return;
    }
    attackSpeed->OnEnterGate(effectCoef);
}
