#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/navigation/PanelView.h"
#include "game/shell/GameOverPanelParams.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/MovingCoinAnimator.h"

namespace Tavrin::Scripts::Views::Panels {

// The screen that ends every level: result, emoji, reward, an optional multiplier gauge and
// one or two choices. A choice counts the reward down, flies coins to the counter, pays when
// the first coin arrives and, when the last one does, disposes of the level, closes and loads
// the next level. The layout (gauge or plain) is chosen once, at the first opening.
//
// The amount is fixed at the choice (the gauge stops there), so the player is paid what was shown.
// The last coin moves on only while this opening is still shown over the level it was opened for
// and no other load is under way; a level loaded during the flight plays on.
class GameOverPanel : public KestrumNavigation::Models::PanelView {
public:
    struct MultiplierField {
        engine::Ref<engine::RectTransform> Field;
        engine::Ref<engine::Label> FieldText;
        int MultiplierValue = 1;

        MultiplierField() = default;
        MultiplierField(engine::Ref<engine::RectTransform> field, engine::Ref<engine::Label> fieldText, int value)
            : Field(std::move(field)), FieldText(std::move(fieldText)), MultiplierValue(value) {}

        template <class Archive>
        void Fields(Archive& ar) {
            ar.Field("Field", Field);
            ar.Field("FieldText", FieldText);
            ar.Field("MultiplierValue", MultiplierValue);
        }
    };

    // Widgets of the gauge layout.
    struct AdGroup {
        engine::Ref<engine::RectTransform> MultiplierArea;
        engine::Ref<engine::RectTransform> EarnedAmountArea;
        engine::Ref<engine::Object> GroupMainObject;
        engine::Ref<engine::Label> EarnedAmountText;
        engine::Ref<engine::Button> ClaimButton;
        engine::Ref<engine::Label> ClaimButtonText;
        engine::Ref<engine::RectTransform> MultiplierGauge;
        engine::Ref<engine::RectTransform> MultiplierGaugeStartPos;
        engine::Ref<engine::RectTransform> MultiplierGaugeEndPos;
        engine::Ref<engine::RectTransform> InitialCoinTransform;

        template <class Archive>
        void Fields(Archive& ar) {
            ar.Field("MultiplierArea", MultiplierArea);
            ar.Field("EarnedAmountArea", EarnedAmountArea);
            ar.Field("GroupMainObject", GroupMainObject);
            ar.Field("EarnedAmountText", EarnedAmountText);
            ar.Field("ClaimButton", ClaimButton);
            ar.Field("ClaimButtonText", ClaimButtonText);
            ar.Field("MultiplierGauge", MultiplierGauge);
            ar.Field("MultiplierGaugeStartPos", MultiplierGaugeStartPos);
            ar.Field("MultiplierGaugeEndPos", MultiplierGaugeEndPos);
            ar.Field("InitialCoinTransform", InitialCoinTransform);
        }
    };

    // Widgets of the plain layout.
    struct NonAdGroup {
        engine::Ref<engine::RectTransform> EarnedAmountArea;
        engine::Ref<engine::Object> GroupMainObject;
        engine::Ref<engine::Button> ClaimButton;
        engine::Ref<engine::Label> ClaimButtonText;
        engine::Ref<engine::Label> EarnedAmountText;
        engine::Ref<engine::RectTransform> InitialCoinTransform;

        template <class Archive>
        void Fields(Archive& ar) {
            ar.Field("EarnedAmountArea", EarnedAmountArea);
            ar.Field("GroupMainObject", GroupMainObject);
            ar.Field("ClaimButton", ClaimButton);
            ar.Field("ClaimButtonText", ClaimButtonText);
            ar.Field("EarnedAmountText", EarnedAmountText);
            ar.Field("InitialCoinTransform", InitialCoinTransform);
        }
    };

    static constexpr float kCountDownSeconds = 1.0f;
    static constexpr float kGaugeSeconds = 0.6f;
    static constexpr float kSpinSeconds = 5.0f;

    GameOverPanel();

    void Open(std::shared_ptr<KestrumNavigation::Models::PanelParams> params) override;
    // Hides the layout's group and the screen; the manager's close bookkeeping is not run here.
    void Close() override;

    void OnClaimButtonClicked();
    void OnRestartButtonClicked();

    void InitializePanel();
    void InitializeCurrencyElement();
    void InitializeMovingCoinAnimator();
    void UpdatePanel();
    void UpdateClaimButton();
    void UpdateRejectButton();
    void MultiplierMovement(bool start);
    void UpdateMultiplierElement();
    void TogglePlayerInteraction(bool interactable);
    void SetActiveAdGroupMainObject(bool active);
    void PlayScoreAnimation(float start, float end, engine::Label* label, std::string prefix,
                            std::function<void()> onComplete);
    void OnPopupExit(std::function<void()> finalStep);
    void PlayMovingCoinAnimation(std::function<void()> onFirstCoin, std::function<void()> onLastCoin);
    static void UpdateCoinAmountText(engine::Label* label, float amount);

    // The multiplier under the needle: the value of the first field (in order) right of it, or
    // of the last field; 1 without fields or needle.
    int CurrentMultiplier() const;

    float ResultEarnedAmount() const { return _resultEarnedAmount; }
    void SetResultEarnedAmount(float amount) { UpdateEarnedAmount(amount); }
    void UpdateEarnedAmount(float amount);

    bool AdsAvailable() const { return _adsAvailable; }
    // The request of the current opening; null when it was not a game-over request.
    const std::shared_ptr<GameOverPanelParams>& GameOverParams() const { return _gameOverParams; }
    engine::Button* ClaimButton() const { return _claimButton.Get(); }
    engine::Label* ClaimButtonText() const { return _claimButtonText.Get(); }
    engine::Label* EarnedAmountText() const { return _earnedAmountText.Get(); }

    template <class Archive>
    void Fields(Archive& ar) {
        ContentBase::Fields(ar);
        ar.Field("_victoryEmoji", _victoryEmoji);
        ar.Field("_defeatEmoji", _defeatEmoji);
        ar.Field("_multiplierFields", _multiplierFields);
        ar.Field("_topArea", _topArea);
        ar.Field("_currencyElement", _currencyElement);
        ar.Field("_emojiArea", _emojiArea);
        ar.Field("_levelCompleteMessage", _levelCompleteMessage);
        ar.Field("_movingCoin", _movingCoin);
        ar.Field("_emojiBackground", _emojiBackground);
        ar.Field("_emojiImage", _emojiImage);
        ar.Field("_rejectButton", _rejectButton);
        ar.Field("_rejectButtonText", _rejectButtonText);
        ar.Field("_multipliedAmountText", _multipliedAmountText);
        ar.Field("_uiGroupWithAd", _uiGroupWithAd);
        ar.Field("_uiGroupWithNoAd", _uiGroupWithNoAd);
        ar.Field("_adsAvailable", _adsAvailable);
    }

    // Scene wiring in code (tests, tools).
    std::vector<MultiplierField>& MultiplierFields() { return _multiplierFields; }
    AdGroup& GroupWithAd() { return _uiGroupWithAd; }
    NonAdGroup& GroupWithNoAd() { return _uiGroupWithNoAd; }
    void SetAdsAvailable(bool value) { _adsAvailable = value; }
    void SetEmojis(std::string victory, std::string defeat) {
        _victoryEmoji = std::move(victory);
        _defeatEmoji = std::move(defeat);
    }
    void SetLevelCompleteMessage(engine::Label* label) { _levelCompleteMessage = label; }
    void SetMovingCoin(MovingCoinAnimator* animator) { _movingCoin = animator; }
    void SetEmoji(engine::Object* background, engine::Image* image) {
        _emojiBackground = background;
        _emojiImage = image;
    }
    void SetRejectButton(engine::Button* button, engine::Label* text) {
        _rejectButton = button;
        _rejectButtonText = text;
    }
    void SetMultipliedAmountText(engine::Label* label) { _multipliedAmountText = label; }

private:
    void MakeChoice(void (GameOverPanel::*finalStep)());
    // Pays the amount fixed by the last choice, once.
    void PayReward();
    // Whether the choice made in `opening` may still end the level.
    bool IsStillAsking(unsigned opening) const;
    void FinishLevel();
    void FinishLevelAfterRestart();
    void UpdateEmoji(bool success);
    void OnGaugeMoved();
    bool GaugeLayout() const { return _adsAvailable; }
    engine::Object* ClaimButtonObject() const;

    std::string _victoryEmoji;
    std::string _defeatEmoji;
    std::vector<MultiplierField> _multiplierFields;
    engine::Ref<engine::RectTransform> _topArea;
    engine::Ref<engine::RectTransform> _currencyElement;
    engine::Ref<engine::RectTransform> _emojiArea;
    engine::Ref<engine::Label> _levelCompleteMessage;
    engine::Ref<MovingCoinAnimator> _movingCoin;
    engine::Ref<engine::Object> _emojiBackground;
    engine::Ref<engine::Image> _emojiImage;
    engine::Ref<engine::Button> _rejectButton;
    engine::Ref<engine::Label> _rejectButtonText;
    engine::Ref<engine::Label> _multipliedAmountText;
    AdGroup _uiGroupWithAd;
    NonAdGroup _uiGroupWithNoAd;
    bool _adsAvailable = false;

    engine::Ref<engine::Label> _earnedAmountText;
    engine::Ref<engine::Button> _claimButton;
    engine::Ref<engine::Label> _claimButtonText;
    engine::Tween _emojiBackgroundTweener;
    bool _isFirstOpen = true;
    // Named apart from PanelView's _panelParams, which holds the plain request.
    std::shared_ptr<GameOverPanelParams> _gameOverParams;
    float _resultEarnedAmount = 0;
    bool _choiceMade = false;
    double _scoreCounter = 0;
    unsigned _opening = 0;
    engine::Ref<LevelBehaviour> _levelOpenedFor;
    float _rewardAmount = 0;
    bool _rewardPending = false;
};

}  // namespace Tavrin::Scripts::Views::Panels
