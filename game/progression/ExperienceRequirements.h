#pragma once

#include <map>
#include <vector>

// The experience each tier requires, taken from the stage coefficients of the Experience upgrade.
class ExperienceRequirements {
public:
    static constexpr float kFirstTierRequirement = 100;
    static constexpr int kMaxTierCount = 10;

    // Tier to required experience; keys 1, 2, 3 ... without gaps, at most ten.
    std::map<int, float> tierXpRequirements;

    // Builds the table from the Experience upgrade once; later calls do nothing. Without that
    // upgrade the table holds tier 1 only and the next call tries again.
    void Initialize();
    // The table rule on a given list of stage coefficients (Initialize feeds it the upgrade's).
    void Build(const std::vector<float>& stageCoefs);

    // The requirement of min(tier, table size); tiers below 1 read tier 1, an empty table
    // answers tier 1's fixed requirement.
    float GetRequiredXPForTier(int tier) const;
    // Stage coefficient of an upgrade level (from 1); 0 outside the list.
    float GetRequieredXPForSpesificLevel(int level) const;
    bool IsInitialized() const { return _isInitialized; }

private:
    std::vector<float> _requiredExpForLevels;
    bool _isInitialized = false;
};
