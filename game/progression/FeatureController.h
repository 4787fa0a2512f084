#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "game/core/Singleton.h"
#include "game/progression/AttackPowerFeature.h"
#include "game/progression/AttackSpeedFeature.h"
#include "game/progression/ExperienceFeature.h"
#include "game/progression/ExperienceRequirements.h"
#include "game/progression/IncomeFeature.h"
#include "game/progression/RangeFeature.h"
#include "game/progression/TierStatsList.h"
#include "game/progression/VimbleFeature.h"

// The character's six feature values for a run: made once, reset from the bought upgrades at
// every level start, changed by purchases and by tier changes. The properties are null until the
// creation hook has run (see IsInitialized).
class FeatureController : public Singleton<FeatureController> {
public:
    static inline engine::Event<> Upgraded;
    static inline engine::Event<> AttackSpeedChanged;

    // Deliberately skips the base's duplicate check.
    void OnCreate() override;
    void OnDisabled() override;

    bool IsInitialized() const { return _isInitialized; }
    // The properties share their types' names, so the types are spelled with :: inside the class.
    ::IncomeFeature* CurrencyFeature() const { return _IncomeFeature.get(); }
    ::ExperienceFeature* ExperienceFeature() const { return _experienceFeature.get(); }
    ::AttackSpeedFeature* AttackSpeedFeature() const { return _attackSpeedFeature.get(); }
    ::RangeFeature* RangeFeature() const { return _rangeFeature.get(); }
    ::VimbleFeature* VimbleFeature() const { return _vimbleFeature.get(); }
    ::AttackPowerFeature* AttackPowerFeature() const { return _attackPowerFeature.get(); }
    const ExperienceRequirements* GetExperienceRequirements() const { return _experienceRequirements.get(); }
    const TierStatsList& GetTierStatsList() const { return _tierStatsList; }

    void LevelBehaviour_OnStarted();
    void UpgradeController_OnIncomeUpgraded(float newCoef);
    void UpgradeController_OnExperienceUpgraded(float newCoef);
    void UpgradeController_OnVimbleUpgraded(float newCoef);
    void UpgradeController_OnAttackSpeedUpgraded(float coef);
    void ExperienceFeature_OnTierChanged();
    void InvokeAttackSpeedChanged();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_tierStatsList", _tierStatsList);
    }

private:
    void UpdateFeatures();
    void SetupTierStats();
    void RegisterEvents();
    void UnregisterEvents();

    TierStatsList _tierStatsList;
    // Declared before the experience feature, which refers to it.
    std::unique_ptr<ExperienceRequirements> _experienceRequirements;
    std::unique_ptr<::IncomeFeature> _IncomeFeature;
    std::unique_ptr<::ExperienceFeature> _experienceFeature;
    std::unique_ptr<::AttackSpeedFeature> _attackSpeedFeature;
    std::unique_ptr<::RangeFeature> _rangeFeature;
    std::unique_ptr<::VimbleFeature> _vimbleFeature;
    std::unique_ptr<::AttackPowerFeature> _attackPowerFeature;
    bool _isInitialized = false;
};
