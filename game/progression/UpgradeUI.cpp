/*
 * Connects upgrade buttons and labels to the UpgradeController singleton. Queries go to the
 * controller at the moment of the call and nothing is cached, so a group has to redraw after each
 * change to show it. A click travels through InvokeTryUpgrade to the controller, and a purchase
 * that succeeds calls back into the group. While no controller exists, levels and prices read 0
 * and purchases fail.
 */
#include "game/progression/UpgradeUI.h"

#include <fmt/format.h>

#include "game/progression/UpgradeController.h"

bool UpgradeUI::InvokeTryUpgrade(EFeature featureName) {
    UpgradeController* upgrades = UpgradeController::instance();
    return upgrades && upgrades->InvokeTryUpgrade(featureName);
}

bool UpgradeUI::IsMaxedOut(EFeature featureName) const {
    const UpgradeController* upgrades = UpgradeController::instance();
    return upgrades && upgrades->IsFeatureMaxedOut(featureName);
}

int UpgradeUI::GetUpgradeLevel(EFeature featureName) const {
    const UpgradeController* upgrades = UpgradeController::instance();
    return upgrades ? upgrades->GetUpgradeLevel(featureName) : 0;
}

int UpgradeUI::GetPrice(EFeature featureName) const {
    const UpgradeController* upgrades = UpgradeController::instance();
    return upgrades ? upgrades->GetPrice(featureName) : 0;
}

void UpgradeUI::UpdateFeatureText(const engine::Ref<engine::Label>& levelText, const engine::Ref<engine::Label>& priceText,
                                  EFeature featureName) const {
    // Handled apart because the price reads 0 at the maximum, which would look like a free
    // upgrade.
    if (IsMaxedOut(featureName)) {
        DisplayMaxedOutText(levelText, priceText);
        return;
    }
    if (levelText) levelText.Get()->SetText(fmt::format("Level {0}", GetUpgradeLevel(featureName)));
    if (priceText) priceText.Get()->SetText(fmt::format("{0}", GetPrice(featureName)));
}

void UpgradeUI::UpdateButton(const engine::Ref<engine::Button>& button, EFeature featureName,
                             const engine::Ref<engine::Image>& background) const {
    // The maximum first: a maxed-out ladder has no next price to read.
    bool enabled = !IsMaxedOut(featureName);
    if (enabled) {
        const UpgradeController* upgrades = UpgradeController::instance();
        // Without a controller IsMaxedOut answers false, so this null test is what keeps the
        // button disabled then.
        enabled = upgrades && upgrades->CanAfford(featureName);
    }
    if (background) background.Get()->SetEnabled(enabled);
    if (button) button.Get()->SetInteractable(enabled);
}

void UpgradeUI::DisplayMaxedOutText(const engine::Ref<engine::Label>& levelText,
                                    const engine::Ref<engine::Label>& priceText) const {
    if (levelText) levelText.Get()->SetText("Level Max");
    if (priceText) priceText.Get()->SetText("");
}

void UpgradeUI::BuyOnClick(engine::Subscription& click, const engine::Ref<engine::Button>& button, EFeature featureName,
                           std::function<void()> refresh) {
    // With no button, a listener already held in click is left as it was.
    if (!button) return;
    // The listener owns its copy of refresh, which must not be empty: calling an empty
    // std::function throws, and here that would happen after the coins are spent.
    click = button.Get()->OnClick.Subscribe([this, featureName, refresh = std::move(refresh)] {
        if (InvokeTryUpgrade(featureName)) refresh();
    });
}
