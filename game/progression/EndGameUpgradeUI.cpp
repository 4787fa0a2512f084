/*
 * Refreshes the labels and buttons of two upgrades through the helpers inherited from UpgradeUI,
 * and holds one click subscription for each.
 */
#include "game/progression/EndGameUpgradeUI.h"

void EndGameUpgradeUI::UpdateUI() {
    UpdateIncomeButton();
    UpdateAttackSpeedButton();
}

void EndGameUpgradeUI::UpdateIncomeButton() {
    UpdateFeatureText(_incomeLevelText, _incomePriceText, EFeature::Income);
    UpdateButton(_incomeButton, EFeature::Income, _incomeBackground);
}

void EndGameUpgradeUI::UpdateAttackSpeedButton() {
    UpdateFeatureText(_attackSpeedLevelText, _attackSpeedPriceText, EFeature::AttackSpeed);
    UpdateButton(_attackSpeedButton, EFeature::AttackSpeed, _attackSpeedBackground);
}

void EndGameUpgradeUI::RegisterEvents() {
    // Drops the old subscriptions before new ones are stored. The callbacks capture a bare this,
    // so the panel must stay alive and in place while registered.
    UnregisterEvents();
    BuyOnClick(_attackSpeedClick, _attackSpeedButton, EFeature::AttackSpeed, [this] { UpdateUI(); });
    BuyOnClick(_incomeClick, _incomeButton, EFeature::Income, [this] { UpdateUI(); });
}

void EndGameUpgradeUI::UnregisterEvents() {
    _attackSpeedClick.Reset();
    _incomeClick.Reset();
}
