/*
 * Runs upgrade purchases from the asked name to the saved level. A ladder charges the coins and
 * rises, then UpdateData announces the new coefficient and writes the level to the stat store.
 * Levels therefore live twice: SetupUpgrades copies them from store to ladders, UpdateData from
 * ladder to store. SetupUpgrades has to come before a purchase, or the level from the scene data
 * would be raised and saved over the stored one. Queries for a name without a ladder answer 0 or
 * false, except CanAfford, which answers true.
 */
#include "game/progression/UpgradeController.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/core/Log.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

using Game::Scripts::Models::PlayerData;

namespace {

// Saved levels and coins live in the stat store; without it nothing is read, bought or written.
bool StoreReady(const char* what) {
    if (Plugins::QorvStats::PlayerStats::IsInitialized()) return true;
    engine::Log::Warning(fmt::format("UpgradeController.{0}: the stat store is not initialised", what));
    return false;
}

}  // namespace

void UpgradeController::SetupUpgrades() {
    if (!StoreReady("SetupUpgrades")) return;
    for (auto& feature : upgradableFeaturesList) feature.GetFromPlayerData();
}

bool UpgradeController::InvokeTryUpgrade(EFeature featureName) {
    for (auto& feature : upgradableFeaturesList) {
        if (feature.featureName != featureName) continue;
        // A maxed-out ladder skips the store check because TryUpgrade refuses it before touching
        // the store. The search can then reach a later ladder of the same name.
        if (!feature.IsMaxedOut() && !StoreReady("InvokeTryUpgrade")) return false;
        // A refusal, whether for the maximum or the price, moves on to the next ladder with this
        // name instead of ending the search.
        if (!feature.TryUpgrade()) continue;
        UpdateData(feature);
        return true;
    }
    return false;
}

const UpgradableFeature* UpgradeController::GetUpgradableFeature(EFeature featureName) const {
    const auto it = std::find_if(upgradableFeaturesList.begin(), upgradableFeaturesList.end(),
                                 [&](const UpgradableFeature& f) { return f.featureName == featureName; });
    return it == upgradableFeaturesList.end() ? nullptr : &*it;
}

UpgradableFeature* UpgradeController::GetUpgradableFeature(EFeature featureName) {
    // Both overloads share one search. Casting const away is allowed because this overload runs on
    // a non-const controller, so the ladder found is not const either.
    return const_cast<UpgradableFeature*>(std::as_const(*this).GetUpgradableFeature(featureName));
}

bool UpgradeController::IsFeatureMaxedOut(EFeature featureName) const {
    const UpgradableFeature* f = GetUpgradableFeature(featureName);
    return f && f->IsMaxedOut();
}

int UpgradeController::GetUpgradeLevel(EFeature featureName) const {
    const UpgradableFeature* f = GetUpgradableFeature(featureName);
    return f ? f->GetUpgradeLevel() : 0;
}

float UpgradeController::GetSpesificLevelCoef(EFeature featureName, int upgradeLevel) const {
    const UpgradableFeature* f = GetUpgradableFeature(featureName);
    return f ? f->GetSpesificLevelCoef(upgradeLevel) : 0;
}

float UpgradeController::GetCurrentCoef(EFeature featureName) const {
    const UpgradableFeature* f = GetUpgradableFeature(featureName);
    return f ? f->GetCoef() : 0;
}

int UpgradeController::GetPrice(EFeature featureName) const {
    const UpgradableFeature* f = GetUpgradableFeature(featureName);
    return f ? f->GetPrice() : 0;
}

bool UpgradeController::CanAfford(EFeature featureName) const {
    const UpgradableFeature* f = GetUpgradableFeature(featureName);
    // An absent ladder counts as affordable, in line with its price of 0, and the store is not
    // consulted.
    if (!f) return true;
    return StoreReady("CanAfford") && f->CanAfford();
}

void UpgradeController::UpgradePlayerTier() {
    if (!StoreReady("UpgradePlayerTier")) return;
    auto& data = PlayerData::Instance();
    // In 64 bits and never below 0, so that no scene value of the cap can overflow or go negative.
    const int cap = static_cast<int>(std::max<std::int64_t>(0, static_cast<std::int64_t>(_maxPlayerTier) - 1));
    const int tier = data.PlayerTier();
    // With a maximum of 3 the cap is 2: tier 0 becomes 1, tier 1 becomes 2 and tier 2 stays. A
    // saved tier above the cap is brought down to it.
    data.SetPlayerTier(tier < cap ? tier + 1 : cap);
}

void UpgradeController::UpdateData(UpgradableFeature& upgradableFeature) {
    // Read after TryUpgrade has raised the level, so listeners receive the coefficient just
    // bought.
    const float coef = upgradableFeature.GetCoef();
    engine::Event<float>* event = nullptr;
    switch (upgradableFeature.featureName) {
        case EFeature::Income: event = &IncomeUpgraded; break;
        case EFeature::Experience: event = &ExperienceUpgraded; break;
        case EFeature::VimbleUpgrade: event = &VimbleUpgraded; break;
        case EFeature::AttackSpeed: event = &AttackSpeedUpgraded; break;
        // Other names have neither an event nor a saved level, so nothing is raised or written for
        // them.
        default: return;
    }
    // The coins are already paid: a failing listener must not keep the bought level from being saved.
    try {
        event->Raise(coef);
    } catch (const std::exception& e) {
        engine::Log::Exception(fmt::format("UpgradeController.UpdateData: a listener of the {0} upgrade failed: {1}",
                                           FeatureNameText(upgradableFeature.featureName), e.what()));
    } catch (...) {
        engine::Log::Exception(fmt::format("UpgradeController.UpdateData: a listener of the {0} upgrade failed",
                                           FeatureNameText(upgradableFeature.featureName)));
    }
    // Checked here as well because this method is public and can be reached without
    // InvokeTryUpgrade. Without a store the new level stays in the ladder only.
    if (!StoreReady("UpdateData")) return;
    auto& data = PlayerData::Instance();
    const int level = upgradableFeature.GetUpgradeLevel();
    // The first switch has already returned for other names, so these four cases cover whatever
    // arrives here.
    switch (upgradableFeature.featureName) {
        case EFeature::Income: data.SetIncomeUpgradeLevel(level); break;
        case EFeature::Experience: data.SetExperienceUpgradeLevel(level); break;
        case EFeature::VimbleUpgrade: data.SetVimbleUpgradeLevel(level); break;
        case EFeature::AttackSpeed: data.SetAttackSpeedUpgradeLevel(level); break;
    }
}
