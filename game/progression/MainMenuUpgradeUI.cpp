/*
 * Shows and sells the Experience and VimbleUpgrade upgrades through the helpers of UpgradeUI, and
 * picks two sprites from the VimbleUpgrade level. Initialize only fills the widgets; clicks work
 * after RegisterEvents.
 */
#include "game/progression/MainMenuUpgradeUI.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace {

// Levels per icon, and also the number of progress sprites needed.
constexpr int kProgressSteps = 5;

// Sets the image's sprite when the index names one; a short list leaves the image as it was.
void ShowSprite(const engine::Ref<engine::Image>& image, const std::vector<std::string>& sprites, int index,
                const char* field) {
    // An unassigned image is skipped without a warning, before the index is checked.
    if (!image) return;
    if (index < 0 || static_cast<std::size_t>(index) >= sprites.size()) {
        engine::Log::Warning(
            fmt::format("MainMenuUpgradeUI: {0} has {1} sprites, no entry {2}", field, sprites.size(), index));
        return;
    }
    image.Get()->SetSprite(sprites[static_cast<std::size_t>(index)]);
}

}  // namespace

void MainMenuUpgradeUI::Initialize() { UpdateUI(); }

void MainMenuUpgradeUI::UpdateUI() {
    UpdateVimbleButton();
    UpdateExperienceButton();
}

void MainMenuUpgradeUI::UpdateVimbleButton() {
    UpdateFeatureText(_vimbleUpgradeLevelText, _vimbleUpgradePriceText, EFeature::VimbleUpgrade);
    UpdateButton(_vimbleUpgradeButton, EFeature::VimbleUpgrade, _vimbleBackground);
    const int level = GetUpgradeLevel(EFeature::VimbleUpgrade);
    UpdateVimbleProgressVisual(level);
    UpdateNextVimbleIcon(level);
}

void MainMenuUpgradeUI::UpdateExperienceButton() {
    UpdateFeatureText(_experienceUpgradeLevelText, _experiencePriceText, EFeature::Experience);
    UpdateButton(_experienceUpgradeButton, EFeature::Experience, _experienceBackground);
}

void MainMenuUpgradeUI::UpdateVimbleProgressVisual(int level) {
    // The remainder restarts the bar every five levels: level 7 shows entry 2, level 10 entry 0.
    ShowSprite(_vimbleProgressImage, _vimbleProgressBarSprites, level % kProgressSteps, "_vimbleProgressBarSprites");
}

void MainMenuUpgradeUI::UpdateNextVimbleIcon(int level) {
    // With no sprites, last would be -1 and the clamp's bounds would be reversed. Calling
    // ShowSprite with index 0 logs the warning instead.
    if (_vimbleSprites.empty()) {
        ShowSprite(_vimbleImage, _vimbleSprites, 0, "_vimbleSprites");
        return;
    }
    // The upper bound holds the final icon once the list runs out: with three icons, level 7 gives
    // 2, and level 15 gives 4, cut to 2. Level 0 already asks for entry 1.
    const int last = static_cast<int>(_vimbleSprites.size()) - 1;
    // level / 5 + 1 cannot overflow; the clamp keeps a negative level on the first icon.
    ShowSprite(_vimbleImage, _vimbleSprites, std::clamp(level / kProgressSteps + 1, 0, last), "_vimbleSprites");
}

void MainMenuUpgradeUI::RegisterEvents() {
    // Clears both subscriptions before they are assigned again. The callbacks capture a bare this,
    // so the menu must not move or be destroyed while registered.
    UnregisterEvents();
    BuyOnClick(_experienceClick, _experienceUpgradeButton, EFeature::Experience, [this] { UpdateUI(); });
    BuyOnClick(_vimbleClick, _vimbleUpgradeButton, EFeature::VimbleUpgrade, [this] { UpdateUI(); });
}

void MainMenuUpgradeUI::UnregisterEvents() {
    _experienceClick.Reset();
    _vimbleClick.Reset();
}
