/*
 * Derives a sparse tier table from the dense list of Experience upgrade stages. Initialize
 * collects the coefficients and Build picks the stages that become tiers, keeping the full list
 * for lookups by level. Initialize has to succeed before the lookups reflect the upgrade.
 */
#include "game/progression/ExperienceRequirements.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/progression/UpgradeController.h"

void ExperienceRequirements::Initialize() {
    if (_isInitialized) return;
    UpgradeController* upgrades = UpgradeController::instance();
    const UpgradableFeature* experience = upgrades ? upgrades->GetUpgradableFeature(EFeature::Experience) : nullptr;
    if (!experience) {
        engine::Log::Warning(
            "ExperienceRequirements: no Experience upgrade in UpgradeController.upgradableFeaturesList; every tier "
            "requires 100 until one is there");
        // _isInitialized stays false here, which is what lets a later call retry.
        Build({});
        return;
    }
    std::vector<float> coefs;
    coefs.reserve(experience->FeatureStages().size());
    for (const auto& stage : experience->FeatureStages()) coefs.push_back(stage.coef);
    Build(coefs);
    _isInitialized = true;
}

void ExperienceRequirements::Build(const std::vector<float>& stageCoefs) {
    _requiredExpForLevels = stageCoefs;
    tierXpRequirements.clear();
    tierXpRequirements[1] = kFirstTierRequirement;
    // Tiers 2-5 from every fifth stage, 6-9 from every tenth, tier 10 from stage index 100.
    int next = 2;
    // With 101 stages, tiers 2 to 10 take indices 5, 10, 15, 20, 30, 40, 50, 60 and 100. Index 20
    // already went to tier 5, so tier 6 starts at 30. A list of 25 stages ends at tier 5.
    for (std::size_t i = 0; i < stageCoefs.size() && next <= kMaxTierCount; ++i) {
        const bool take = (i > 0 && i % 5 == 0 && next <= 5) || (next >= 6 && next <= 9 && i % 10 == 0) ||
                          (next == 10 && i == 100);
        if (take) tierXpRequirements[next++] = stageCoefs[i];
    }
}

float ExperienceRequirements::GetRequiredXPForTier(int tier) const {
    // Must come before the clamp, whose upper bound would be 0, below its lower bound of 1, which
    // std::clamp does not allow.
    if (tierXpRequirements.empty()) return kFirstTierRequirement;
    const int key = std::clamp(tier, 1, static_cast<int>(tierXpRequirements.size()));
    const auto it = tierXpRequirements.find(key);
    return it != tierXpRequirements.end() ? it->second : tierXpRequirements.rbegin()->second;
}

float ExperienceRequirements::GetRequieredXPForSpesificLevel(int level) const {
    // Level 1 reads index 0 and the last valid level equals the list size. Testing for level < 1
    // first keeps a negative level out of the unsigned cast.
    if (level < 1 || static_cast<std::size_t>(level) > _requiredExpForLevels.size()) return 0;
    return _requiredExpForLevels[static_cast<std::size_t>(level - 1)];
}
