#pragma once

#include "engine/core/Event.h"

class ExperienceRequirements;

// Experience ("year") and the tier it places the character in.
class ExperienceFeature {
public:
    static inline engine::Event<> ExperienceChanged;
    static inline engine::Event<> TierChanged;

    // The table is owned by FeatureController next to this feature and outlives it.
    explicit ExperienceFeature(const ExperienceRequirements& experienceRequirementList)
        : _experienceRequirementList(&experienceRequirementList) {}

    int maxTier = 10;

    float Experience() const { return _experience; }
    int Tier() const { return _currentTier; }

    // Replaces the experience, recalculates the tier, raises ExperienceChanged.
    void SetExperience(float coef);
    // Adds to the experience (negative for damage), recalculates the tier, raises ExperienceChanged.
    void ChangeExperience(float effectCoef);

    // The highest tier whose requirement is met; below every requirement the tier stays. Raises
    // TierChanged when the tier moved.
    void CalculateTier();
    bool HasTierChanged() const { return _currentTier != _previousTier; }
    float GetExperienceOfTier(int tier) const;
    float GetNextYearExperience() const;

private:
    float _experience = 0;
    int _currentTier = 1;
    int _previousTier = 0;
    const ExperienceRequirements* _experienceRequirementList;
};
