#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

// Scene references of an upgrade panel; it has no behaviour of its own.
class UpgradePanel : public engine::Component {
public:
    // The upgrade button's object (the button class belongs to the progression screens).
    engine::Ref<engine::Object> upgradeIncomeButton;
    engine::Ref<engine::Label> incomeButtonPriceText;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("upgradeIncomeButton", upgradeIncomeButton);
        ar.Field("incomeButtonPriceText", incomeButtonPriceText);
    }
};
