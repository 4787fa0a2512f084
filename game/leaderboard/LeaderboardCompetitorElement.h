#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace Dravix::Template::FakeLeaderboard::UI {

// One row of the league table: name, rank, flag and distance. Rows slide down by a set amount
// over a set time and wrap from below the column back to its top.
class LeaderboardCompetitorElement : public engine::Component {
public:
    engine::Event<LeaderboardCompetitorElement&> SentToTop;

    int Position() const { return _position; }
    int HighScore() const { return _highScoreValue; }
    bool IsPlayer() const { return _isPlayer; }
    bool IsMoving() const { return _isMoving; }
    engine::Vec2 InitialAnchorPosition() const { return _initialAnchorPosition; }

    void OnCreate() override;
    void OnFrame() override;

    void SetData(const std::string& competitorName, int competitorPosition, const std::string& competitorFlag,
                 int highScore);
    void SetIsPlayer(bool isPlayer);
    void SetElementMask(bool isOpen);
    void SetOuterFrame(bool isFirstPosition);
    // The player's row counts its rank and score over the duration; any other row changes at once.
    void UpdatePosition(int newPosition, float duration, int highScore);
    void StartMoving(float moveAmount, float duration, float lowerBound, float upperBound);
    // Ends a move under way where the row stands.
    void StopMoving();
    // Back at the anchored position it had at creation; a move under way goes on.
    void Reset();

    // Widgets for rows built in code.
    struct Widgets {
        engine::Ref<engine::Label> playerNameText;
        engine::Ref<engine::Label> playerPositionText;
        engine::Ref<engine::Image> background;
        engine::Ref<engine::Image> outerFrame;
        engine::Ref<engine::Image> countryFlag;
        engine::Ref<engine::Label> highScore;
    };
    void SetWidgets(const Widgets& w);
    void SetFrameSprites(std::string forFirstPosition, std::string forNonFirstPosition) {
        _outerFrameForFirstPosition = std::move(forFirstPosition);
        _outerFrameForNonFirstPosition = std::move(forNonFirstPosition);
    }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_playerNameText", _playerNameText);
        ar.Field("_playerPositionText", _playerPositionText);
        ar.Field("_background", _background);
        ar.Field("_outerFrame", _outerFrame);
        ar.Field("_countryFlag", _countryFlag);
        ar.Field("_selfRectTransform", _selfRectTransform);
        ar.Field("_outerFrameForFirstPosition", _outerFrameForFirstPosition);
        ar.Field("_outerFrameForNonFirstPosition", _outerFrameForNonFirstPosition);
        ar.Field("_highScore", _highScore);
    }

private:
    void Move(float deltaTime);
    void CheckIfHitLowerBound();
    void WritePosition();
    void WriteHighScore();

    engine::Ref<engine::Label> _playerNameText;
    engine::Ref<engine::Label> _playerPositionText;
    engine::Ref<engine::Image> _background;
    engine::Ref<engine::Image> _outerFrame;
    engine::Ref<engine::Image> _countryFlag;
    engine::Ref<engine::RectTransform> _selfRectTransform;
    std::string _outerFrameForFirstPosition;
    std::string _outerFrameForNonFirstPosition;
    engine::Ref<engine::Label> _highScore;

    engine::Vec2 _initialAnchorPosition{0, 0};
    bool _isMoving = false;
    float _lowerBoundYAxisPosition = 0;
    float _upperBoundYAxisPosition = 0;
    float _moveSpeed = 0;
    float _targetedMoveTime = 0;
    float _totalMoveTime = 0;

    int _position = 0;
    int _highScoreValue = 0;
    bool _isPlayer = false;
};

}  // namespace Dravix::Template::FakeLeaderboard::UI
