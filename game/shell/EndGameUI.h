#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "game/progression/EndGameUpgradeUI.h"
#include "game/shell/HighScore.h"

// The end-of-run screen: shown when the character fails or succeeds, with the income and
// attack-speed upgrade buttons and a continue button that completes the level. It also keeps the
// end zone's best-distance marker.
class EndGameUI : public engine::Component {
public:
    void OnCreate() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

    void ActivateUI(bool active);
    // Completes the current level with how the run ended, then hides the screen.
    void Continue();
    void InitializeUpgradeUI() {}

    bool IsSuccess() const { return _isSuccess; }
    // Null when the scene gave none or it is gone.
    engine::Button* ContinueButton() const { return _continue.Get(); }
    const ::HighScore& GetHighScore() const { return _highScore; }

    void PlayerController_OnFailed();
    void PlayerController_OnSuccess();
    void PlayerController_OnScoreIncreased(float z);
    void LevelBehaviour_OnStarted();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_continue", _continue);
        ar.Field("_panel", _panel);
        ar.Field("_backgroundBlacken", _backgroundBlacken);
        ar.Field("_highScore", _highScore);
        ar.Field("_endGameUpgradeUI", _endGameUpgradeUI);
        ar.Field("_isSuccess", _isSuccess);
    }

private:
    static void SetActive(const engine::Ref<engine::Object>& object, bool active);

    engine::Ref<engine::Button> _continue;
    engine::Ref<engine::Object> _panel;
    engine::Ref<engine::Object> _backgroundBlacken;
    ::HighScore _highScore;
    EndGameUpgradeUI _endGameUpgradeUI;
    bool _isSuccess = false;

    // The button the click listener went to, so that it is taken off the same one.
    engine::Ref<engine::Button> _listenedButton;
    bool _subscribed = false;
};
