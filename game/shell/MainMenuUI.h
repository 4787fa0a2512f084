#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/progression/MainMenuUpgradeUI.h"

// The main-menu screen: a plain screen object shown from the level start until the run starts,
// with the experience and creature upgrade buttons.
class MainMenuUI : public engine::Component {
public:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void InitializeUpgradeUI() { _mainMenuUpgradeUI.Initialize(); }
    bool IsShown() const;

    void LevelBehaviour_OnStarted();
    void InLevelController_OnRunningState();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_panel", _panel);
        ar.Field("_mainMenuUpgradeUI", _mainMenuUpgradeUI);
    }

private:
    void SetPanelActive(bool active);

    engine::Ref<engine::RectTransform> _panel;
    MainMenuUpgradeUI _mainMenuUpgradeUI;
    bool _subscribed = false;
};
