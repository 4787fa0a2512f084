#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/progression/EFeature.h"
#include "game/progression/UpgradableFeature.h"

// Owns the upgrade ladders, loads their saved levels, sells levels for coins and announces each
// purchase with the new coefficient. Every query uses the first ladder carrying the asked name.
class UpgradeController : public Singleton<UpgradeController> {
public:
    static inline engine::Event<float> IncomeUpgraded;
    static inline engine::Event<float> ExperienceUpgraded;
    static inline engine::Event<float> VimbleUpgraded;
    static inline engine::Event<float> AttackSpeedUpgraded;

    std::vector<UpgradableFeature> upgradableFeaturesList;

    void OnFirstFrame() override { SetupUpgrades(); }

    // Takes every ladder's saved level.
    void SetupUpgrades();
    // Buys the next level of the first ladder with the name that can be bought; false (and
    // nothing changed) when none can.
    bool InvokeTryUpgrade(EFeature featureName);
    bool IsFeatureMaxedOut(EFeature featureName) const;
    int GetUpgradeLevel(EFeature featureName) const;
    float GetSpesificLevelCoef(EFeature featureName, int upgradeLevel) const;
    float GetCurrentCoef(EFeature featureName) const;
    int GetPrice(EFeature featureName) const;
    bool CanAfford(EFeature featureName) const;
    // Null when no ladder carries the name; valid until the list changes.
    UpgradableFeature* GetUpgradableFeature(EFeature featureName);
    const UpgradableFeature* GetUpgradableFeature(EFeature featureName) const;
    // After a win: the saved player tier rises by one up to _maxPlayerTier - 1.
    void UpgradePlayerTier();
    // Raises the upgrade's event with the new coefficient, then saves the new level.
    void UpdateData(UpgradableFeature& upgradableFeature);

    int MaxPlayerTier() const { return _maxPlayerTier; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_maxPlayerTier", _maxPlayerTier);
        ar.Field("upgradableFeaturesList", upgradableFeaturesList);
    }

private:
    int _maxPlayerTier = 3;
};
