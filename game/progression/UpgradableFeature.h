#pragma once

#include <vector>

#include "game/progression/EFeature.h"

// One upgrade's ladder of stages. Level L (from 1) uses the coefficient of stage L - 1 and costs
// the price of stage L to raise; the ladder is maxed out at the stage count.
class UpgradableFeature {
public:
    struct FeatureStage {
        int price = 0;
        float coef = 0;

        template <class Archive>
        void Fields(Archive& ar) {
            ar.Field("price", price);
            ar.Field("coef", coef);
            // A negative price would be paid as a gain and pass every affordability test.
            if (ar.Reading() && price < 0) ar.Fail(fmt::format("price: must not be negative, got {0}", price));
        }
    };

    EFeature featureName = EFeature::Income;
    std::vector<FeatureStage> featureStages;

    const std::vector<FeatureStage>& FeatureStages() const { return featureStages; }
    int GetUpgradeLevel() const { return _upgradeLevel; }
    void SetUpgradeLevel(int level) { _upgradeLevel = level; }

    // Coefficient of the current level; a level past the ladder reads its last stage, an empty
    // ladder reads 0.
    float GetCoef() const { return GetSpesificLevelCoef(_upgradeLevel); }
    // Coefficient of stage min(level - 1, count - 1); levels below 1 read the first stage.
    float GetSpesificLevelCoef(int upgradeLevel) const;
    // Price of the next level; 0 when there is none (ask IsMaxedOut first).
    int GetPrice() const;
    bool IsMaxedOut() const;
    // Coins >= the next price. Needs the stat store.
    bool CanAfford() const;
    // Pays the next price and rises one level; false when maxed out or too expensive.
    bool TryUpgrade();
    // Takes the saved level of this ladder's upgrade; needs the stat store.
    void GetFromPlayerData();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("featureName", featureName);
        ar.Field("_upgradeLevel", _upgradeLevel);
        if (ar.Reading() && _upgradeLevel < 1)
            ar.Fail(fmt::format("_upgradeLevel: levels count from 1, got {0}", _upgradeLevel));
        ar.Field("featureStages", featureStages);
    }

private:
    int _upgradeLevel = 1;
};
