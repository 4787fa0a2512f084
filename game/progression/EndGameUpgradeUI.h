/*
 * Binds a panel's widgets to the Income and AttackSpeed upgrades. The widget references come in
 * through Fields, UpdateUI fills them, and RegisterEvents connects the buttons to purchases that
 * call UpdateUI again.
 */
#pragma once

#include "engine/core/Event.h"
#include "game/progression/UpgradeUI.h"

// The end-of-run screen's income and attack-speed buttons.
class EndGameUpgradeUI : public UpgradeUI {
public:
    EndGameUpgradeUI() = default;

    void UpdateUI();
    void UpdateIncomeButton();
    void UpdateAttackSpeedButton();
    // Clicks buy; a successful purchase refreshes both buttons. Registering again replaces the
    // earlier listeners.
    void RegisterEvents();
    void UnregisterEvents();

    // The strings name the fields for the archive, separately from the C++ members, so renaming a
    // member does not require changing its string. The click subscriptions are runtime state and
    // are left out.
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_incomePriceText", _incomePriceText);
        ar.Field("_incomeLevelText", _incomeLevelText);
        ar.Field("_attackSpeedPriceText", _attackSpeedPriceText);
        ar.Field("_attackSpeedLevelText", _attackSpeedLevelText);
        ar.Field("_incomeButton", _incomeButton);
        ar.Field("_attackSpeedButton", _attackSpeedButton);
        ar.Field("_incomeBackground", _incomeBackground);
        ar.Field("_attackSpeedBackground", _attackSpeedBackground);
    }

private:
    engine::Ref<engine::Label> _incomePriceText;
    engine::Ref<engine::Label> _incomeLevelText;
    engine::Ref<engine::Label> _attackSpeedPriceText;
    engine::Ref<engine::Label> _attackSpeedLevelText;
    engine::Ref<engine::Button> _incomeButton;
    engine::Ref<engine::Button> _attackSpeedButton;
    engine::Ref<engine::Image> _incomeBackground;
    engine::Ref<engine::Image> _attackSpeedBackground;

    // Held between RegisterEvents and UnregisterEvents, one per button.
    engine::Subscription _incomeClick;
    engine::Subscription _attackSpeedClick;
};
