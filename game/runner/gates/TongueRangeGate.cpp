/*
 * Hands the coefficient to the range feature, looked up anew on each call; without the controller
 * or the feature it warns and returns.
 */
#include "game/runner/gates/TongueRangeGate.h"

#include "engine/core/Log.h"
#include "game/progression/FeatureController.h"

void TongueRangeGate::InvokeGateEffect(float effectCoef) {
    FeatureController* features = FeatureController::instance();
    ::RangeFeature* range = features ? features->RangeFeature() : nullptr;
    if (!range) {
        engine::Log::Warning("TongueRangeGate: no range feature; the gate changes nothing");
        return;
    }
    range->ChangeRange(effectCoef);
}
