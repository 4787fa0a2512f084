/*
 * Keeps one table row's rank and distance on its labels and slides the row down its column frame
 * by frame. The numbers live in _position and _highScoreValue, and the two Write methods format
 * them. StartMoving sets the speed, the bounds and a clock; OnFrame then advances the clock, moves
 * the row and checks the lower bound. A row that reaches this bound reappears at the top and
 * raises SentToTop, so that a listener can give it new data. Widgets that are not set are skipped.
 */
#include "game/leaderboard/LeaderboardCompetitorElement.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace Dravix::Template::FakeLeaderboard::UI {

// The starting position comes from the rectangle set in the data, if there is one, and must be
// read before the reference is pointed at the row's own rectangle. Reset later applies that
// position to the row's own rectangle.
void LeaderboardCompetitorElement::OnCreate() {
    engine::RectTransform& own = engine::RectTransform::Ensure(GetObject());
    engine::RectTransform* authored = _selfRectTransform.Get();
    _initialAnchorPosition = (authored ? authored : &own)->AnchoredPosition();
    // The row moves its own rectangle, whatever the data pointed at.
    _selfRectTransform = engine::Ref<engine::RectTransform>(&own);
}

void LeaderboardCompetitorElement::SetWidgets(const Widgets& w) {
    _playerNameText = w.playerNameText;
    _playerPositionText = w.playerPositionText;
    _background = w.background;
    _outerFrame = w.outerFrame;
    _countryFlag = w.countryFlag;
    _highScore = w.highScore;
}

void LeaderboardCompetitorElement::SetData(const std::string& competitorName, int competitorPosition,
                                           const std::string& competitorFlag, int highScore) {
    _position = competitorPosition;
    _highScoreValue = highScore;
    if (engine::Label* name = _playerNameText.Get()) name->SetText(competitorName);
    if (engine::Image* flag = _countryFlag.Get()) flag->SetSprite(competitorFlag);
    WritePosition();
    WriteHighScore();
}

// Masking is switched off for the player's row, so that it can show outside a mask. SetOuterFrame
// reads _isPlayer, so this has to run before it.
void LeaderboardCompetitorElement::SetIsPlayer(bool isPlayer) {
    SetElementMask(!isPlayer);
    _isPlayer = isPlayer;
}

void LeaderboardCompetitorElement::SetElementMask(bool isOpen) {
    if (engine::Image* frame = _outerFrame.Get()) frame->SetMaskable(isOpen);
    if (engine::Image* background = _background.Get()) background->SetMaskable(isOpen);
}

void LeaderboardCompetitorElement::SetOuterFrame(bool isFirstPosition) {
    engine::Image* frame = _outerFrame.Get();
    if (!frame) return;
    frame->GetObject().SetActive(_isPlayer);
    if (_isPlayer) frame->SetSprite(isFirstPosition ? _outerFrameForFirstPosition : _outerFrameForNonFirstPosition);
}

void LeaderboardCompetitorElement::UpdatePosition(int newPosition, float duration, int highScore) {
    if (!_isPlayer) {
        _position = newPosition;
        WritePosition();
        if (engine::Label* label = _highScore.Get()) label->SetText(fmt::format("{0}m", highScore));
        return;
    }
    // A count from an earlier update must not fight this one.
    engine::Tweens::Kill(this);
    // Handled after the Kill, so that an older count cannot overwrite these values.
    if (duration <= 0) {
        _position = newPosition;
        _highScoreValue = highScore;
        WritePosition();
        WriteHighScore();
        return;
    }
    // The tween writes through _position, so Position() gives the rank on show while it counts.
    // Both tweens carry this row as their target, which is how the Kill above finds them.
    engine::Tweens::To<int>([this] { return _position; },
                            [this](int v) {
                                _position = v;
                                WritePosition();
                            },
                            newPosition, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
    engine::Tweens::To<int>([this] { return _highScoreValue; },
                            [this](int v) {
                                _highScoreValue = v;
                                WriteHighScore();
                            },
                            highScore, duration)
        .SetEase(engine::Ease::Linear)
        .SetTarget(this);
}

// A positive amount moves the row down: 125 units over 2 seconds give a speed of 62.5. With a
// duration of 0 the row jumps and wraps here, so SentToTop can be raised before this returns;
// _isMoving stays set until the next OnFrame, which finds the time used up and ends the move.
void LeaderboardCompetitorElement::StartMoving(float moveAmount, float duration, float lowerBound, float upperBound) {
    _lowerBoundYAxisPosition = lowerBound;
    _upperBoundYAxisPosition = upperBound;
    // A move of no time is a jump: it completes in one step.
    _moveSpeed = duration > 0 ? moveAmount / duration : 0;
    _targetedMoveTime = duration;
    _totalMoveTime = 0;
    _isMoving = true;
    if (duration <= 0) {
        engine::RectTransform* rect = _selfRectTransform.Get();
        if (rect) {
            engine::Vec2 p = rect->AnchoredPosition();
            rect->SetAnchoredPosition({0, p.y - moveAmount});
            CheckIfHitLowerBound();
        }
    }
}

void LeaderboardCompetitorElement::StopMoving() {
    _isMoving = false;
    _totalMoveTime = 0;
}

void LeaderboardCompetitorElement::Reset() {
    if (engine::RectTransform* rect = _selfRectTransform.Get()) rect->SetAnchoredPosition(_initialAnchorPosition);
}

// The clock advances before Move, which needs the new total to shorten the last step. The end is
// noticed on the frame after that step, so IsMoving() still holds until then.
void LeaderboardCompetitorElement::OnFrame() {
    if (!_isMoving) return;
    if (_totalMoveTime < _targetedMoveTime) {
        const float dt = static_cast<float>(GetWorld().GetTime().DeltaTime());
        _totalMoveTime += dt;
        Move(dt);
        CheckIfHitLowerBound();
        return;
    }
    _totalMoveTime = 0;
    _isMoving = false;
    SetElementMask(true);
}

void LeaderboardCompetitorElement::Move(float deltaTime) {
    engine::RectTransform* rect = _selfRectTransform.Get();
    if (!rect) return;
    float step = deltaTime;
    // Time past the end is cut, so the distance does not depend on the frame rate. For a 1 s move
    // with 0.4 s frames the total reaches 1.2, the overshoot is 0.2 and the last step lasts 0.2.
    const float overshoot = _totalMoveTime - _targetedMoveTime;
    if (overshoot > 0) step -= overshoot;
    const engine::Vec2 p = rect->AnchoredPosition();
    rect->SetAnchoredPosition({0, p.y - step * _moveSpeed});
}

void LeaderboardCompetitorElement::CheckIfHitLowerBound() {
    engine::RectTransform* rect = _selfRectTransform.Get();
    if (!rect) return;
    const float span = _upperBoundYAxisPosition - _lowerBoundYAxisPosition;
    // A fast move can carry a row more than a whole column in one frame: it wraps once per turn,
    // so it ends where the travel puts it and each wrap renames it.
    for (int guard = 0; guard < 1000; ++guard) {
        const float y = rect->AnchoredPosition().y;
        if (y > _lowerBoundYAxisPosition) return;
        // The distance past the bound is carried over to the top, which keeps the spacing between
        // rows. With bounds of -187.5 and 187.5, a row at -200 is 12.5 below and lands at 175; one
        // exactly on the bound wraps too.
        const float below = _lowerBoundYAxisPosition - y;
        rect->SetAnchoredPosition({0, _upperBoundYAxisPosition - below});
        // Raised once per wrap, after the row is placed: from -600 it goes to -225 and then to
        // 150, with two events.
        SentToTop.Raise(*this);
        // Without a positive span a wrap cannot lift the row above the bound, so one is enough.
        if (span <= 0) return;
    }
}

void LeaderboardCompetitorElement::WritePosition() {
    if (engine::Label* label = _playerPositionText.Get()) label->SetText(fmt::format("#{0}", _position));
}

void LeaderboardCompetitorElement::WriteHighScore() {
    if (engine::Label* label = _highScore.Get()) label->SetText(fmt::format("{0}m", _highScoreValue));
}

}  // namespace Dravix::Template::FakeLeaderboard::UI
