#pragma once

#include <functional>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/progression/EFeature.h"

// Shared steps of the upgrade button groups; everything is read from UpgradeController at each
// refresh. Missing widgets are skipped.
class UpgradeUI {
public:
    bool InvokeTryUpgrade(EFeature featureName);
    bool IsMaxedOut(EFeature featureName) const;
    int GetUpgradeLevel(EFeature featureName) const;
    int GetPrice(EFeature featureName) const;

    // "Level {0}" and the next price, or "Level Max" and no price.
    void UpdateFeatureText(const engine::Ref<engine::Label>& levelText, const engine::Ref<engine::Label>& priceText,
                           EFeature featureName) const;
    // Pressable, with its background shown, only when not maxed out and affordable.
    void UpdateButton(const engine::Ref<engine::Button>& button, EFeature featureName,
                      const engine::Ref<engine::Image>& background) const;
    void DisplayMaxedOutText(const engine::Ref<engine::Label>& levelText, const engine::Ref<engine::Label>& priceText) const;

protected:
    // A click on the button buys the feature; a successful purchase runs `refresh` (the group
    // redraws its buttons). `click` holds the listener; resetting it ends it.
    void BuyOnClick(engine::Subscription& click, const engine::Ref<engine::Button>& button, EFeature featureName,
                    std::function<void()> refresh);

    UpgradeUI() = default;
    ~UpgradeUI() = default;
    // The groups subscribe lambdas that hold `this`; they are stored in place in their screen.
    UpgradeUI(const UpgradeUI&) = delete;
    UpgradeUI& operator=(const UpgradeUI&) = delete;
};
