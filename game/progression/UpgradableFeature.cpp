/*
 * Prices and sells the stages of one upgrade ladder. The level doubles as the index of the next
 * stage to buy, while the coefficient in force sits one stage below it. A purchase raises the
 * level in memory only; writing it to the stat store is left to the caller.
 */
#include "game/progression/UpgradableFeature.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "game/stats/PlayerData.h"

using Game::Scripts::Models::PlayerData;

float UpgradableFeature::GetSpesificLevelCoef(int upgradeLevel) const {
    if (featureStages.empty()) return 0;
    const int last = static_cast<int>(featureStages.size()) - 1;
    // Clamped before subtracting so that no level can overflow the index.
    const int index = std::clamp(upgradeLevel, 1, last + 1) - 1;
    return featureStages[static_cast<std::size_t>(index)].coef;
}

// With three stages, level 1 costs the price of stage 1, level 2 that of stage 2, and level 3 has
// nothing left to buy.
int UpgradableFeature::GetPrice() const {
    if (_upgradeLevel < 0 || static_cast<std::size_t>(_upgradeLevel) >= featureStages.size()) return 0;
    return featureStages[static_cast<std::size_t>(_upgradeLevel)].price;
}

bool UpgradableFeature::IsMaxedOut() const {
    return _upgradeLevel >= 0 && static_cast<std::size_t>(_upgradeLevel) >= featureStages.size();
}

bool UpgradableFeature::CanAfford() const {
    return PlayerData::Instance().CurrencyAmount() >= static_cast<float>(GetPrice());
}

bool UpgradableFeature::TryUpgrade() {
    // Tested first because a finished ladder has a price of 0, which a player without coins could
    // still afford.
    if (IsMaxedOut()) return false;
    if (!CanAfford()) return false;
    // Paid before the increment: GetPrice reads the current level, so afterwards it would return
    // the price of the following stage.
    PlayerData::Instance().PayCurrency(static_cast<float>(GetPrice()));
    ++_upgradeLevel;
    return true;
}

void UpgradableFeature::GetFromPlayerData() {
    auto& data = PlayerData::Instance();
    int saved = _upgradeLevel;
    switch (featureName) {
        case EFeature::Income: saved = data.IncomeUpgradeLevel(); break;
        case EFeature::Experience: saved = data.ExperienceUpgradeLevel(); break;
        case EFeature::VimbleUpgrade: saved = data.VimbleUpgradeLevel(); break;
        case EFeature::AttackSpeed: saved = data.AttackSpeedUpgradeLevel(); break;
        // Names without a saved level keep the one they have.
        default: return;
    }
    // Levels count from 1; a damaged record must not index before the first stage.
    if (saved < 1) {
        engine::Log::Warning(fmt::format("UpgradableFeature: saved level {0} of {1} is below 1, using 1", saved,
                                         FeatureNameText(featureName)));
        saved = 1;
    }
    _upgradeLevel = saved;
}
