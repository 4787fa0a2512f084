/*
 * Passes the signed coefficient unchanged to the experience feature, so a negative one is
 * forwarded too; with no feature to take it, it just warns.
 */
#include "game/runner/gates/YearGate.h"

#include "engine/core/Log.h"
#include "game/progression/FeatureController.h"

void YearGate::InvokeGateEffect(float effectCoef) {
    FeatureController* features = FeatureController::instance();
    ::ExperienceFeature* experience = features ? features->ExperienceFeature() : nullptr;
    if (!experience) {
        engine::Log::Warning("YearGate: no experience feature; the gate changes nothing");
        return;
    }
    experience->ChangeExperience(effectCoef);
}
