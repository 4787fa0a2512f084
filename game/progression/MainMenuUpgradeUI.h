#pragma once

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "game/progression/UpgradeUI.h"

// The main menu's experience and companion buttons; the companion button also shows a progress
// sprite (one of five per level) and the icon of the next companion (one per five levels).
class MainMenuUpgradeUI : public UpgradeUI {
public:
    MainMenuUpgradeUI() = default;

    void Initialize();
    void UpdateUI();
    void UpdateVimbleButton();
    void UpdateExperienceButton();
    void UpdateVimbleProgressVisual(int level);
    void UpdateNextVimbleIcon(int level);
    // Clicks buy; a successful purchase refreshes both buttons. Registering again replaces the
    // earlier listeners.
    void RegisterEvents();
    void UnregisterEvents();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_experienceUpgradeLevelText", _experienceUpgradeLevelText);
        ar.Field("_vimbleUpgradeLevelText", _vimbleUpgradeLevelText);
        ar.Field("_experiencePriceText", _experiencePriceText);
        ar.Field("_vimbleUpgradePriceText", _vimbleUpgradePriceText);
        ar.Field("_experienceBackground", _experienceBackground);
        ar.Field("_vimbleBackground", _vimbleBackground);
        ar.Field("_vimbleProgressImage", _vimbleProgressImage);
        ar.Field("_vimbleProgressBarSprites", _vimbleProgressBarSprites);
        ar.Field("_vimbleImage", _vimbleImage);
        ar.Field("_vimbleSprites", _vimbleSprites);
        ar.Field("_experienceUpgradeButton", _experienceUpgradeButton);
        ar.Field("_vimbleUpgradeButton", _vimbleUpgradeButton);
    }

private:
    engine::Ref<engine::Label> _experienceUpgradeLevelText;
    engine::Ref<engine::Label> _vimbleUpgradeLevelText;
    engine::Ref<engine::Label> _experiencePriceText;
    engine::Ref<engine::Label> _vimbleUpgradePriceText;
    engine::Ref<engine::Image> _experienceBackground;
    engine::Ref<engine::Image> _vimbleBackground;
    engine::Ref<engine::Image> _vimbleProgressImage;
    std::vector<std::string> _vimbleProgressBarSprites;
    engine::Ref<engine::Image> _vimbleImage;
    std::vector<std::string> _vimbleSprites;
    engine::Ref<engine::Button> _experienceUpgradeButton;
    engine::Ref<engine::Button> _vimbleUpgradeButton;

    engine::Subscription _experienceClick;
    engine::Subscription _vimbleClick;
};
