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

void EndGameUpgradeUI::Buy(EFeature featureName) {
    if (!InvokeTryUpgrade(featureName)) return;
    UpdateIncomeButton();
    UpdateAttackSpeedButton();
}

void EndGameUpgradeUI::RegisterEvents() {
    UnregisterEvents();
    if (_attackSpeedButton)
        _attackSpeedClick = _attackSpeedButton.Get()->OnClick.Subscribe([this] { Buy(EFeature::AttackSpeed); });
    if (_incomeButton) _incomeClick = _incomeButton.Get()->OnClick.Subscribe([this] { Buy(EFeature::Income); });
}

void EndGameUpgradeUI::UnregisterEvents() {
    _attackSpeedClick.Reset();
    _incomeClick.Reset();
}
