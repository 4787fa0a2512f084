#pragma once

#include <functional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/tween/Sequence.h"
#include "game/leaderboard/LeaderboardCompetitorElement.h"
#include "game/leaderboard/LeaderboardDatabase.h"

namespace Dravix::Template::FakeLeaderboard::Scripts {

// The column of rows around the player's rank. It fills them with made-up competitors and plays
// the climb: the player's row pulses while the others slide down past it, wrapping to the top.
class LeaderboardCompetitorsFrame : public engine::Component {
public:
    using Row = Dravix::Template::FakeLeaderboard::UI::LeaderboardCompetitorElement;

    static constexpr float CompetitorElementScaleAmount = 1.1f;
    static constexpr float CompetitorElementScaleTime = 0.5f;
    static constexpr float CompetitorElementHeight = 54.0f;
    static constexpr float GapBetweenCompetitorElements = 8.5f;
    static constexpr float OneUnitMovementAmount = CompetitorElementHeight + GapBetweenCompetitorElements;
    static constexpr float BottomToTopTransferringGap = 187.5f;
    static constexpr int CompetitorElementCountAboveTheFirstPosition = 1;
    // One full turn of the column: the span between the wrap bounds.
    static constexpr float FullTurnMovementAmount = 2 * BottomToTopTransferringGap;
    // The player's row index reaches 2.
    static constexpr int MinimumRowCount = 3;

    engine::Event<> OrderingCompleted;

    void OnCreate() override;

    void UpdateProgress(int playerCurrentPosition, float movementTime, int progressAmount);
    void SetCompetitors(int playerCurrentPosition, int progressAmount);
    // Plays the update animation; the callback runs when it has ended (at once when there is
    // nothing to animate).
    void ReorderCompetitors(std::function<void()> onSequenceCompleted);
    // Every row back in place, and an animation still running from an earlier fill stopped.
    void Reset();

    float MovementAmount() const;
    int GetCompetitorCycleMarginToPlayer(int givenElementIndex) const;
    void OnCompetitorElementSentToTop(Row& row);

    Row* PlayerElement() const { return _playerElement.Get(); }
    int PlayerArrayPosition() const { return _playerArrayPosition; }
    int PlayerNewPosition() const { return _playerNewPosition; }
    int ProgressAmount() const { return _progressAmount; }
    float ReorderingTime() const { return _reorderingTime; }
    bool IsReordering() const { return _sequence.IsActive(); }
    const std::vector<engine::Ref<Row>>& CompetitorElements() const { return _competitorElements; }

    // For columns built in code; subscribes to the rows as creation does.
    void SetCompetitorElements(std::vector<engine::Ref<Row>> rows);
    void SetDatabase(engine::Ref<LeaderboardDatabase> database) { _database = database; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_database", _database);
        ar.Field("_competitorElements", _competitorElements);
    }

private:
    int RowCount() const { return static_cast<int>(_competitorElements.size()); }
    std::string NameFor(bool isPlayer);
    std::string FlagFor(bool isPlayer);
    void Subscribe();
    void Climb();
    void FinishOrdering();

    engine::Ref<LeaderboardDatabase> _database;
    std::vector<engine::Ref<Row>> _competitorElements;
    engine::Ref<Row> _playerElement;
    float _reorderingTime = 0;
    int _progressAmount = 0;
    int _playerNewPosition = 0;
    int _playerArrayPosition = 0;
    engine::Sequence _sequence;
};

}  // namespace Dravix::Template::FakeLeaderboard::Scripts
