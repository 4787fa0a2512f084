/*
 * Stores the experience and derives the tier from the requirement table. Both setters recalculate
 * and raise ExperienceChanged even when the input was refused, and TierChanged is raised before
 * it.
 */
#include "game/progression/ExperienceFeature.h"

#include "game/progression/ExperienceRequirements.h"
#include "game/progression/FeatureInput.h"

void ExperienceFeature::SetExperience(float coef) {
    if (progression_detail::AcceptFeatureInput(coef, "ExperienceFeature.SetExperience")) _experience = coef;
    CalculateTier();
    ExperienceChanged.Raise();
}

void ExperienceFeature::ChangeExperience(float effectCoef) {
    if (progression_detail::AcceptFeatureInput(effectCoef, "ExperienceFeature.ChangeExperience")) _experience += effectCoef;
    CalculateTier();
    ExperienceChanged.Raise();
}

void ExperienceFeature::CalculateTier() {
    _previousTier = _currentTier;
    int candidate = _currentTier;
    // The last tier met wins: with requirements 100, 150 and 220, an experience of 180 ends on
    // tier 2.
    for (int t = 1; t <= maxTier; ++t)
        if (_experience >= GetExperienceOfTier(t)) candidate = t;
    _currentTier = candidate;
    if (HasTierChanged()) TierChanged.Raise();
}

float ExperienceFeature::GetExperienceOfTier(int tier) const { return _experienceRequirementList->GetRequiredXPForTier(tier); }

float ExperienceFeature::GetNextYearExperience() const {
    // Past the table's end the lookup clamps, so on the last tier this returns that tier's own
    // requirement.
    return GetExperienceOfTier(_currentTier + 1);
}
