/*
 * Feeds the feature objects from the bought upgrades and the current tier. A level start pulls
 * every coefficient from UpgradeController; later purchases arrive as events carrying the new
 * coefficient and end by raising Upgraded. A change of experience can raise TierChanged, which
 * leads back here to load that tier's attack power and attack-speed factor. OnCreate has to run
 * before the handlers, which use the features without null checks.
 */
#include "game/progression/FeatureController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/progression/UpgradeController.h"
#include "game/shell/LevelBehaviour.h"

void FeatureController::OnCreate() {
    // Made first because the experience feature keeps a pointer to this table.
    _experienceRequirements = std::make_unique<ExperienceRequirements>();
    _IncomeFeature = std::make_unique<::IncomeFeature>();
    _experienceFeature = std::make_unique<::ExperienceFeature>(*_experienceRequirements);
    _attackSpeedFeature = std::make_unique<::AttackSpeedFeature>();
    _rangeFeature = std::make_unique<::RangeFeature>();
    _vimbleFeature = std::make_unique<::VimbleFeature>();
    _attackPowerFeature = std::make_unique<::AttackPowerFeature>();
    _isInitialized = true;
    // Comes after the features are made, since it subscribes to an event inside
    // _attackSpeedFeature.
    RegisterEvents();
}

void FeatureController::OnDisabled() { UnregisterEvents(); }

void FeatureController::RegisterEvents() {
    LevelBehaviour::Started.Add(&FeatureController::LevelBehaviour_OnStarted, this);
    UpgradeController::IncomeUpgraded.Add(&FeatureController::UpgradeController_OnIncomeUpgraded, this);
    UpgradeController::ExperienceUpgraded.Add(&FeatureController::UpgradeController_OnExperienceUpgraded, this);
    UpgradeController::VimbleUpgraded.Add(&FeatureController::UpgradeController_OnVimbleUpgraded, this);
    UpgradeController::AttackSpeedUpgraded.Add(&FeatureController::UpgradeController_OnAttackSpeedUpgraded, this);
    ::ExperienceFeature::TierChanged.Add(&FeatureController::ExperienceFeature_OnTierChanged, this);
    _attackSpeedFeature->AttackSpeedChanged.Add(&FeatureController::InvokeAttackSpeedChanged, this);
}

// Each Remove repeats the method and object of its Add. Most of these events are static and
// outlive the controller, so an entry left behind would point to a destroyed object.
void FeatureController::UnregisterEvents() {
    LevelBehaviour::Started.Remove(&FeatureController::LevelBehaviour_OnStarted, this);
    UpgradeController::IncomeUpgraded.Remove(&FeatureController::UpgradeController_OnIncomeUpgraded, this);
    UpgradeController::ExperienceUpgraded.Remove(&FeatureController::UpgradeController_OnExperienceUpgraded, this);
    UpgradeController::VimbleUpgraded.Remove(&FeatureController::UpgradeController_OnVimbleUpgraded, this);
    UpgradeController::AttackSpeedUpgraded.Remove(&FeatureController::UpgradeController_OnAttackSpeedUpgraded, this);
    ::ExperienceFeature::TierChanged.Remove(&FeatureController::ExperienceFeature_OnTierChanged, this);
    // Null when the controller is disabled before OnCreate has run.
    if (_attackSpeedFeature)
        _attackSpeedFeature->AttackSpeedChanged.Remove(&FeatureController::InvokeAttackSpeedChanged, this);
}

void FeatureController::LevelBehaviour_OnStarted() {
    UpdateFeatures();
    _rangeFeature->SetupRange();
    // Reset clears only the gate sum. The results follow when SetupTierStats sets the tier factor
    // and so recalculates, which is why it comes afterwards.
    _attackSpeedFeature->Reset();
    // Called directly because a level that starts on an unchanged tier raises no TierChanged.
    SetupTierStats();
}

void FeatureController::UpdateFeatures() {
    // The table must be filled before SetExperience below, which computes the tier from it.
    _experienceRequirements->Initialize();
    const UpgradeController* upgrades = UpgradeController::instance();
    // Without an UpgradeController every coefficient is 0, which the setters accept as a valid
    // value.
    auto coef = [&](EFeature f) { return upgrades ? upgrades->GetCurrentCoef(f) : 0.0f; };
    const float income = coef(EFeature::Income);
    const float experience = coef(EFeature::Experience);
    const float vimble = coef(EFeature::VimbleUpgrade);
    const float attackSpeed = coef(EFeature::AttackSpeed);
    _attackSpeedFeature->SetAttackSpeedFromUpgradeLevel(attackSpeed);
    _vimbleFeature->SetAttackPower(vimble);
    _IncomeFeature->SetIncome(income);
    // This call may raise TierChanged and so run SetupTierStats, by which time the new
    // attack-speed base is already in place.
    _experienceFeature->SetExperience(experience);
}

void FeatureController::SetupTierStats() {
    const int tier = _experienceFeature->Tier();
    const auto stats = _tierStatsList.GetTierStats(tier);
    if (!stats) {
        engine::Log::Warning(fmt::format("{0}: no tier stats for tier {1} in _tierStatsList; attack power and the "
                                         "tier's attack-speed factor stay as they were",
                                         ToString(), tier));
        return;
    }
    _attackPowerFeature->SetAttackPower(stats->AttackPower());
    _attackSpeedFeature->SetPlayerBaseAttackSpeedMultiplier(stats->AttackSpeedMultiplier());
}

void FeatureController::ExperienceFeature_OnTierChanged() { SetupTierStats(); }

void FeatureController::UpgradeController_OnIncomeUpgraded(float newCoef) {
    _IncomeFeature->SetIncome(newCoef);
    Upgraded.Raise();
}

void FeatureController::UpgradeController_OnExperienceUpgraded(float newCoef) {
    // Any tier change is raised inside this call, before Upgraded.
    _experienceFeature->SetExperience(newCoef);
    Upgraded.Raise();
}

void FeatureController::UpgradeController_OnVimbleUpgraded(float newCoef) {
    _vimbleFeature->SetAttackPower(newCoef);
    Upgraded.Raise();
}

void FeatureController::UpgradeController_OnAttackSpeedUpgraded(float coef) {
    _attackSpeedFeature->SetAttackSpeedFromUpgradeLevel(coef);
    Upgraded.Raise();
}

// Passes the feature's own event on to the static one, so listeners need no feature instance.
void FeatureController::InvokeAttackSpeedChanged() { AttackSpeedChanged.Raise(); }
