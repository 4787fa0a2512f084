/*
 * Runs the end-of-level screen from opening to the next level load. Open resets the state of one
 * opening and UpdatePanel fills the widgets; either button then leads to MakeChoice, which copies
 * the shown amount into _rewardAmount and starts the countdown and the coin flight. PayReward is
 * reached from several points of that path, and _rewardPending lets one of them pay. Callbacks
 * that may run later hold a Ref instead of this, and the _opening number tells a late one whether
 * the screen has been opened again since.
 */
#include "game/shell/GameOverPanel.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/shell/CoinText.h"
#include "game/shell/GameContentTypes.h"
#include "game/shell/LevelController.h"
#include "game/stats/PlayerData.h"

namespace Tavrin::Scripts::Views::Panels {

using Game::Scripts::Models::PlayerData;

namespace {
void Show(const engine::Ref<engine::Object>& object, bool shown) {
    if (engine::Object* o = object.Get()) o->SetActive(shown);
}
void SetText(const engine::Ref<engine::Label>& label, std::string text) {
    if (engine::Label* l = label.Get()) l->SetText(std::move(text));
}
// Falls back to level 1 when the guarded read doesn't assign, so the screen can still be filled
// and left.
int CurrentPlayerLevel(const engine::Component* c) {
    int level = 1;
    engine::World::Guard(c, "reading the player level", [&] { level = PlayerData::Instance().PlayerLevel(); });
    return level;
}
}  // namespace

GameOverPanel::GameOverPanel() { ContentType = Tavrin::Scripts::Models::GameContentTypes::GameOverPanel; }

engine::Object* GameOverPanel::ClaimButtonObject() const {
    engine::Button* b = _claimButton.Get();
    return b ? &b->GetObject() : nullptr;
}

void GameOverPanel::Open(std::shared_ptr<KestrumNavigation::Models::PanelParams> params) {
    PanelView::Open(params);
    // A new number makes the last-coin callback of an earlier opening fail in IsStillAsking, so it
    // can't end the level shown now.
    ++_opening;
    {
        LevelController* levels = GetWorld().FindFirst<LevelController>();
        _levelOpenedFor = levels ? levels->CurrentLevel() : nullptr;
    }
    // The cast gives null for a null request as well as for one of another type. The readers below
    // take null as a failure with 0 coins.
    _gameOverParams = std::dynamic_pointer_cast<GameOverPanelParams>(params);
    if (!_gameOverParams)
        engine::Log::Warning(fmt::format("{}: opened with {} instead of a GameOverPanelParams; shown as a failure "
                                         "without reward",
                                         ToString(), params ? params->ToString() : std::string("no request")));
    // This has to come before the claim button is touched below: the first opening is what picks
    // _claimButton from the layout's group.
    if (_isFirstOpen) {
        _isFirstOpen = false;
        InitializePanel();
    }
    GetObject().SetActive(true);
    SetActiveAdGroupMainObject(true);
    // OnPopupExit hid the button during the previous flight, so each opening shows it again.
    if (engine::Object* claim = ClaimButtonObject()) claim->SetActive(true);
    // Cleared before UpdatePanel starts the gauge, because OnGaugeMoved ignores the needle while a
    // choice stands.
    _choiceMade = false;
    TogglePlayerInteraction(true);
    if (GaugeLayout())
        if (engine::Button* reject = _rejectButton.Get()) reject->SetInteractable(true);
    UpdatePanel();
}

// Switching the object off also cancels a pending final step, since IsStillAsking requires the
// screen to be active. The reward isn't affected: the coin callbacks pay it before or without that
// check.
void GameOverPanel::Close() {
    SetActiveAdGroupMainObject(false);
    GetObject().SetActive(false);
}

void GameOverPanel::SetActiveAdGroupMainObject(bool active) {
    Show(GaugeLayout() ? _uiGroupWithAd.GroupMainObject : _uiGroupWithNoAd.GroupMainObject, active);
}

void GameOverPanel::TogglePlayerInteraction(bool interactable) {
    if (engine::Button* claim = _claimButton.Get()) claim->SetInteractable(interactable);
}

// --- first opening ---------------------------------------------------------------------------

void GameOverPanel::InitializePanel() {
    InitializeCurrencyElement();
    InitializeMovingCoinAnimator();
    if (!GaugeLayout()) return;
    if (_multiplierFields.empty())
        engine::Log::Warning(fmt::format("{}: the gauge layout has no multiplier field (_multiplierFields); the "
                                         "reward is paid unmultiplied",
                                         ToString()));
    for (const auto& field : _multiplierFields) SetText(field.FieldText, fmt::format("x{}", field.MultiplierValue));
}

void GameOverPanel::InitializeCurrencyElement() {
    const bool gauge = GaugeLayout();
    // The chosen group's widgets are copied into shared references, so the code that fills texts
    // and buttons needn't ask which layout is in use.
    _claimButton = gauge ? _uiGroupWithAd.ClaimButton : _uiGroupWithNoAd.ClaimButton;
    _claimButtonText = gauge ? _uiGroupWithAd.ClaimButtonText : _uiGroupWithNoAd.ClaimButtonText;
    _earnedAmountText = gauge ? _uiGroupWithAd.EarnedAmountText : _uiGroupWithNoAd.EarnedAmountText;
    if (engine::Button* claim = _claimButton.Get()) {
        claim->RemoveAllListeners();
        claim->OnClick.Add(&GameOverPanel::OnClaimButtonClicked, this);
    } else {
        engine::Log::Warning(fmt::format("{}: the {} layout has no claim button (ClaimButton)", ToString(),
                                         gauge ? "gauge" : "plain"));
    }
    if (engine::Button* reject = _rejectButton.Get()) reject->GetObject().SetActive(gauge);
}

void GameOverPanel::InitializeMovingCoinAnimator() {
    if (MovingCoinAnimator* coins = _movingCoin.Get())
        coins->SetInitialTransform(GaugeLayout() ? _uiGroupWithAd.InitialCoinTransform.Get()
                                                 : _uiGroupWithNoAd.InitialCoinTransform.Get());
}

// --- every opening -----------------------------------------------------------------------------

void GameOverPanel::UpdatePanel() {
    const bool success = _gameOverParams && _gameOverParams->IsSuccess();
    const float earned = _gameOverParams ? _gameOverParams->EarnedCoin() : 0.0f;

    SetText(_earnedAmountText, fmt::format("+{}", earned));
    // With the plain layout this is the amount a choice will pay. With the gauge it is only a
    // starting value, replaced as soon as the needle moves.
    UpdateEarnedAmount(static_cast<float>(CoinText::Floor(earned)));

    if (success)
        SetText(_levelCompleteMessage, fmt::format("LEVEL {0}\nCOMPLETED!", CurrentPlayerLevel(this)));
    else
        SetText(_levelCompleteMessage, "LEVEL\nCOMPLETED!");

    UpdateEmoji(success);
    if (GaugeLayout()) MultiplierMovement(true);
    UpdateClaimButton();
    if (GaugeLayout()) UpdateRejectButton();
}

void GameOverPanel::UpdateEmoji(bool success) {
    Show(_emojiBackground, true);
    if (engine::Image* image = _emojiImage.Get()) image->SetSprite(success ? _victoryEmoji : _defeatEmoji);
    // The spin loops without end, so the one from the previous opening must stop first; otherwise
    // two tweens would turn the same background.
    _emojiBackgroundTweener.Kill();
    engine::Object* background = _emojiBackground.Get();
    if (!background) return;
    background->GetTransform().SetLocalRotation(engine::Quat(1, 0, 0, 0));
    // A full 360 degrees in 5 seconds is 72 degrees a second. Each turn ends at the angle it began
    // from, so with linear easing the restart shows no jump.
    _emojiBackgroundTweener = engine::Tweens::RotateBy(background->GetTransform(), {0, 0, 360}, kSpinSeconds)
                                  .SetEase(engine::Ease::Linear)
                                  .SetLoops(-1, engine::LoopType::Restart);
}

void GameOverPanel::UpdateMultiplierElement() {
    if (GaugeLayout()) MultiplierMovement(true);
}

// Passing false stops the needle where it stands; passing true sends it back to the start and sets
// it swinging again.
void GameOverPanel::MultiplierMovement(bool start) {
    engine::RectTransform* needle = _uiGroupWithAd.MultiplierGauge.Get();
    if (!needle) {
        if (start) engine::Log::Warning(fmt::format("{}: the gauge layout has no needle (MultiplierGauge)", ToString()));
        return;
    }
    // Killing by target keeps a single tween on the needle, however often the movement is started.
    engine::Tweens::Kill(needle);
    if (!start) return;
    engine::RectTransform* from = _uiGroupWithAd.MultiplierGaugeStartPos.Get();
    engine::RectTransform* to = _uiGroupWithAd.MultiplierGaugeEndPos.Get();
    if (!from || !to) {
        engine::Log::Warning(fmt::format("{}: the gauge's ends (MultiplierGaugeStartPos, MultiplierGaugeEndPos) are "
                                         "not set; the needle stays",
                                         ToString()));
        return;
    }
    needle->SetAnchoredPosition(from->AnchoredPosition());
    engine::Ref<GameOverPanel> self(this);
    // One pass takes 0.6 seconds and the yoyo loop brings the needle back the same way, so a round
    // trip takes 1.2 seconds until a choice or a new start kills it.
    engine::Tweens::AnchorPosTo(*needle, to->AnchoredPosition(), kGaugeSeconds, true)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo)
        .SetRealTime()
        .OnUpdate([self] {
            if (GameOverPanel* me = self.Get()) me->OnGaugeMoved();
        });
}

// With fields at x 100, 200 and 300 worth 2, 3 and 5, a needle at 150 gives 3, and one at exactly
// 100 also gives 3 because the comparison is strict. At 350 nothing lies to the right, so the last
// field's 5 applies. The fields must therefore be listed from left to right. An entry whose rect
// is gone is skipped by the search.
int GameOverPanel::CurrentMultiplier() const {
    const engine::RectTransform* needle = _uiGroupWithAd.MultiplierGauge.Get();
    if (!needle || _multiplierFields.empty()) return 1;
    const float x = needle->GetTransform().Position().x;
    for (const auto& field : _multiplierFields) {
        const engine::RectTransform* rect = field.Field.Get();
        if (rect && rect->GetTransform().Position().x > x) return field.MultiplierValue;
    }
    return _multiplierFields.back().MultiplierValue;
}

void GameOverPanel::OnGaugeMoved() {
    if (_choiceMade) return;  // the amount was fixed by the choice
    const float earned = _gameOverParams ? _gameOverParams->EarnedCoin() : 0.0f;
    // Runs on every tween update, so the amount follows the needle: 40 earned coins under a field
    // worth 3 show and store 120.
    UpdateEarnedAmount(earned * static_cast<float>(CurrentMultiplier()));
}

void GameOverPanel::UpdateEarnedAmount(float amount) {
    // The one place that changes the amount after construction, which keeps the stored value and
    // its label in step. MakeChoice later pays from this value.
    _resultEarnedAmount = amount;
    UpdateCoinAmountText(_multipliedAmountText.Get(), amount);
}

void GameOverPanel::UpdateCoinAmountText(engine::Label* label, float amount) {
    if (label) label->SetText(CoinText::Compact(amount));
}

void GameOverPanel::UpdateClaimButton() {
    const bool success = _gameOverParams && _gameOverParams->IsSuccess();
    engine::Button* claim = _claimButton.Get();
    if (!claim) return;
    // Buttons keep their listeners between openings. Without this, the handler of an earlier
    // result would still be attached and, running first, would decide the choice.
    claim->RemoveAllListeners();
    // A win reads CLAIM in both layouts. A loss reads SKIP with the gauge and still uses the claim
    // handler; a loss in the plain layout reads Continue and uses the restart handler.
    if (GaugeLayout() || success) {
        SetText(_claimButtonText, GaugeLayout() && !success ? "SKIP" : "CLAIM");
        claim->OnClick.Add(&GameOverPanel::OnClaimButtonClicked, this);
    } else {
        SetText(_claimButtonText, "Continue");
        claim->OnClick.Add(&GameOverPanel::OnRestartButtonClicked, this);
    }
}

void GameOverPanel::UpdateRejectButton() {
    const bool success = _gameOverParams && _gameOverParams->IsSuccess();
    engine::Button* reject = _rejectButton.Get();
    if (!reject) return;
    // As with the claim button, the handler from the previous result has to go before the new one
    // is added.
    reject->RemoveAllListeners();
    if (success) {
        SetText(_rejectButtonText, "Lose");
        reject->OnClick.Add(&GameOverPanel::OnClaimButtonClicked, this);
    } else {
        SetText(_rejectButtonText, "Continue");
        reject->OnClick.Add(&GameOverPanel::OnRestartButtonClicked, this);
    }
}

// --- a choice ---------------------------------------------------------------------------------

void GameOverPanel::OnClaimButtonClicked() { MakeChoice(&GameOverPanel::FinishLevel); }

void GameOverPanel::OnRestartButtonClicked() { MakeChoice(&GameOverPanel::FinishLevelAfterRestart); }

void GameOverPanel::MakeChoice(void (GameOverPanel::*finalStep)()) {
    // Only the first choice of an opening counts, however it arrives.
    if (_choiceMade) return;
    // Set before anything else, so a second click, or a gauge update that comes after this, can't
    // change the amount being paid.
    _choiceMade = true;
    TogglePlayerInteraction(false);
    if (engine::Button* reject = _rejectButton.Get()) reject->SetInteractable(false);
    // An earlier flight that this one replaces before its first coin landed still pays its own.
    PayReward();
    if (GaugeLayout()) MultiplierMovement(false);
    // Kept apart from _resultEarnedAmount, which the next opening overwrites while these coins may
    // still be in the air.
    _rewardAmount = _resultEarnedAmount;
    _rewardPending = true;
    // This countdown is for show only. Payment and the final step hang on the coin flight, so no
    // completion callback is passed.
    PlayScoreAnimation(_resultEarnedAmount, 0, _earnedAmountText.Get(), "", nullptr);
    engine::Ref<GameOverPanel> self(this);
    // The callback needs the number as it was at the choice; reading the member later would
    // compare the current opening with itself.
    const unsigned opening = _opening;
    OnPopupExit([self, finalStep, opening] {
        GameOverPanel* me = self.Get();
        if (!me) return;
        // Covers a flight whose last coin reports while the reward is still pending; after a
        // first-coin payment it does nothing. It comes before the check below, so the player is
        // paid even if the level has been replaced.
        me->PayReward();
        if (me->IsStillAsking(opening)) (me->*finalStep)();
        else
            engine::Log::Info(me->ToString() +
                              ": the level it was opened for was replaced during the coin flight; the new one plays on");
    });
}

// The running value lives in _scoreCounter, where the tween's getter and setter reach it through
// the Ref. If the panel goes away they do nothing, and if only the label goes the count continues
// without text.
void GameOverPanel::PlayScoreAnimation(float start, float end, engine::Label* label, std::string prefix,
                                       std::function<void()> onComplete) {
    engine::Ref<GameOverPanel> self(this);
    engine::Ref<engine::Label> target(label);
    _scoreCounter = static_cast<double>(CoinText::Floor(start));
    if (label) label->SetText(prefix + CoinText::Compact(_scoreCounter));
    engine::Tweens::To<double>(
        [self] { return self ? self->_scoreCounter : 0.0; },
        [self, target, prefix](double v) {
            GameOverPanel* me = self.Get();
            if (!me) return;
            // The stored value is rounded at each step, so the text passes through whole coins on
            // its way to the end value.
            me->_scoreCounter = static_cast<double>(CoinText::Round(v));
            if (engine::Label* l = target.Get()) l->SetText(prefix + CoinText::Compact(me->_scoreCounter));
        },
        static_cast<double>(end), kCountDownSeconds)
        .SetEase(engine::Ease::OutCubic)
        .SetRealTime()
        .SetTarget(this)
        .OnComplete([onComplete = std::move(onComplete)] {
            // The callback is optional; an empty std::function would throw if called.
            if (onComplete) onComplete();
        });
}

void GameOverPanel::OnPopupExit(std::function<void()> finalStep) {
    // Hidden rather than just disabled while the coins fly; Open brings it back.
    if (engine::Object* claim = ClaimButtonObject()) claim->SetActive(false);
    PlayMovingCoinAnimation(nullptr, std::move(finalStep));
}

void GameOverPanel::PlayMovingCoinAnimation(std::function<void()> onFirstCoin, std::function<void()> onLastCoin) {
    engine::Ref<GameOverPanel> self(this);
    // Payment is wrapped around the caller's first-coin callback, so callers needn't pay
    // themselves. The callback still runs when the panel is gone.
    auto pay = [self, onFirstCoin = std::move(onFirstCoin)] {
        if (GameOverPanel* me = self.Get()) me->PayReward();
        if (onFirstCoin) onFirstCoin();
    };
    if (MovingCoinAnimator* coins = _movingCoin.Get()) {
        coins->Move(std::move(pay), std::move(onLastCoin));
        return;
    }
    engine::Log::Warning(fmt::format("{}: no coin animator (_movingCoin); the reward is paid at once", ToString()));
    // Without an animator both steps run here, inside the caller's own call, in the same order as
    // a flight: payment first, then the final step. MakeChoice can therefore find the panel closed
    // when OnPopupExit returns, and so does nothing after it.
    pay();
    if (onLastCoin) onLastCoin();
}

void GameOverPanel::PayReward() {
    if (!_rewardPending) return;
    // Cleared before the coins are added, so a listener that reacts to the new balance and leads
    // back here can't pay a second time.
    _rewardPending = false;
    const float amount = _rewardAmount;
    engine::World::Guard(this, "paying the reward", [amount] {
        PlayerData::Instance().EarnCurrency(amount);
        Plugins::QorvStats::PlayerStats::SaveDirtyStats();  // a kill before the next level keeps the reward
    });
}

bool GameOverPanel::IsStillAsking(unsigned opening) const {
    // Opened again, or closed because another screen (a level load's in-game panel) took its place.
    if (opening != _opening || !GetObject().ActiveSelf()) return false;
    const LevelController* levels = GetWorld().FindFirst<LevelController>();
    // With no controller there is no level to compare. The answer is yes, so that FinishLevel can
    // log the error and close the screen.
    if (!levels) return true;
    // If the screen opened over one level and another was loaded during the flight, the references
    // differ and the answer is no. Otherwise FinishLevel would dispose of the level now being
    // played.
    return !levels->IsLoading() && _levelOpenedFor == engine::Ref<LevelBehaviour>(levels->CurrentLevel());
}

void GameOverPanel::FinishLevel() {
    LevelController* levels = GetWorld().FindFirst<LevelController>();
    if (!levels) {
        engine::Log::Error(fmt::format("{}: no LevelController in the scene; the next level can't be loaded", ToString()));
        // Closing even here keeps the player from being left on a screen whose buttons are already
        // disabled.
        Close();
        return;
    }
    // The old level goes first, then the screen, then the load. The player level is read after the
    // disposal, so the next number is worked out from the record as the old level left it.
    levels->Dispose();
    Close();
    levels->LoadLevel(LevelController::NextLevel(CurrentPlayerLevel(this)));
}

// The same step as after a claim; a handler of its own so that each choice keeps its identity.
void GameOverPanel::FinishLevelAfterRestart() { FinishLevel(); }

}  // namespace Tavrin::Scripts::Views::Panels
