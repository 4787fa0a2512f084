/*
 * Fills a column of rows with ranks around the player's and animates the player's climb through
 * them. UpdateProgress stores the climb and its duration and fills the rows with the standing
 * before the climb; ReorderCompetitors then plays a sequence that enlarges the player's row, calls
 * Climb and shrinks the row again. The player's row keeps its place while the others slide down,
 * which reads as the player rising. Rows that wrap report back through SentToTop and get a new
 * name, flag and rank.
 */
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/stats/PlayerData.h"

namespace Dravix::Template::FakeLeaderboard::Scripts {

void LeaderboardCompetitorsFrame::OnCreate() { Subscribe(); }

void LeaderboardCompetitorsFrame::SetCompetitorElements(std::vector<engine::Ref<Row>> rows) {
    _competitorElements = std::move(rows);
    Subscribe();
}

// Removing first keeps one subscription per row when both OnCreate and SetCompetitorElements run.
// With two, a single wrap would lower the rank by the row count twice.
void LeaderboardCompetitorsFrame::Subscribe() {
    for (const auto& ref : _competitorElements) {
        if (Row* row = ref.Get()) {
            row->SentToTop.Remove(&LeaderboardCompetitorsFrame::OnCompetitorElementSentToTop, this);
            row->SentToTop.Add(&LeaderboardCompetitorsFrame::OnCompetitorElementSentToTop, this);
        }
    }
}

void LeaderboardCompetitorsFrame::UpdateProgress(int playerCurrentPosition, float movementTime, int progressAmount) {
    _progressAmount = progressAmount;
    _reorderingTime = movementTime;
    SetCompetitors(playerCurrentPosition, progressAmount);
}

void LeaderboardCompetitorsFrame::SetCompetitors(int playerCurrentPosition, int progressAmount) {
    _playerNewPosition = playerCurrentPosition - progressAmount;
    // The row index follows the rank after the climb and is 1 or 2, so there is a row above the
    // player even at rank 1. From rank 10 with a climb of 3 the new rank is 7, clamped to 3, which
    // gives index 2.
    _playerArrayPosition = std::clamp(_playerNewPosition, 2, 3) - 1;
    // Emptied before the row count is checked, so that after a failed fill ReorderCompetitors
    // finds no player and finishes at once.
    _playerElement.Reset();
    const int n = RowCount();
    if (n < MinimumRowCount) {
        engine::Log::Warning(fmt::format("{0}: _competitorElements holds {1} rows, at least {2} are needed; the table "
                                         "is left empty",
                                         ToString(), n, MinimumRowCount));
        return;
    }
    const int p = _playerArrayPosition;
    engine::Random& random = GetWorld().GetRandom();
    const int playerScore = Game::Scripts::Models::PlayerData::Instance().LeaderboardScore();
    for (int i = 0; i < n; ++i) {
        Row* row = _competitorElements[static_cast<std::size_t>(i)].Get();
        if (!row) {
            engine::Log::Warning(fmt::format("{0}: _competitorElements[{1}] is missing", ToString(), i));
            continue;
        }
        const bool isPlayer = i == p;
        if (isPlayer) {
            _playerElement = engine::Ref<Row>(row);
            // Drawn above the other rows.
            row->GetTransform().SetSiblingIndex(n - 1);
        }
        row->SetIsPlayer(isPlayer);
        // The frame is chosen by the rank after the climb, so it already suits the place the
        // player is about to reach. It must follow SetIsPlayer.
        row->SetOuterFrame(_playerNewPosition == 1);
        const int score = isPlayer ? playerScore : std::max(0, (p - i) * 10 + random.Range(0, 5));
        const std::string name = NameFor(isPlayer);
        const std::string flag = FlagFor(isPlayer);
        // Ranks are those before the climb: with the player at rank 10 and index 2, the rows from
        // the top show 8, 9, 10, 11 and so on.
        row->SetData(name, playerCurrentPosition + i - p, flag, score);
    }
}

std::string LeaderboardCompetitorsFrame::NameFor(bool isPlayer) {
    if (LeaderboardDatabase* db = _database.Get()) return db->GetName(isPlayer);
    return isPlayer ? LeaderboardDatabase::PlayerName : "";
}

std::string LeaderboardCompetitorsFrame::FlagFor(bool isPlayer) {
    if (LeaderboardDatabase* db = _database.Get()) return db->GetFlag(isPlayer);
    return {};
}

// A killed pulse can leave the player's row partly enlarged, so its scale is put back. Each row is
// stopped before it is repositioned, since its own Reset leaves a move running and the next frame
// would slide it away again.
void LeaderboardCompetitorsFrame::Reset() {
    if (_sequence.IsActive()) {
        _sequence.Kill();
        if (Row* player = _playerElement.Get()) player->GetTransform().SetLocalScale(engine::Vec3(1.0f));
    }
    for (const auto& ref : _competitorElements) {
        if (Row* row = ref.Get()) {
            row->StopMoving();
            row->Reset();
        }
    }
}

void LeaderboardCompetitorsFrame::ReorderCompetitors(std::function<void()> onSequenceCompleted) {
    Reset();
    Row* player = _playerElement.Get();
    if (!player) {
        // Nothing was filled: report the ordering as done so the popup does not wait forever.
        FinishOrdering();
        if (onSequenceCompleted) onSequenceCompleted();
        return;
    }
    engine::Transform& t = player->GetTransform();
    engine::Ref<LeaderboardCompetitorsFrame> self(this);
    // The whole run lasts 0.5 s, then the reordering time, then another 0.5 s. Climb starts
    // movements of its own outside the sequence, so the interval of the same length is what holds
    // back the shrinking until the rows have arrived. The callbacks go through a reference, as the
    // frame may be gone when they fire.
    _sequence = engine::Tweens::Sequence();
    _sequence.Append(engine::Tweens::ScaleTo(t, CompetitorElementScaleAmount, CompetitorElementScaleTime)
                         .SetEase(engine::Ease::Linear))
        .AppendCallback([self] {
            if (LeaderboardCompetitorsFrame* frame = self.Get()) frame->Climb();
        })
        .AppendInterval(_reorderingTime)
        .Append(engine::Tweens::ScaleTo(t, 1.0f, CompetitorElementScaleTime).SetEase(engine::Ease::Linear))
        .AppendCallback([self] {
            if (LeaderboardCompetitorsFrame* frame = self.Get()) frame->FinishOrdering();
        })
        .OnComplete([callback = std::move(onSequenceCompleted)] {
            if (callback) callback();
        })
        .SetTarget(this);
}

void LeaderboardCompetitorsFrame::FinishOrdering() {
    OrderingCompleted.Raise();
    if (Row* player = _playerElement.Get()) player->SetElementMask(true);
}

void LeaderboardCompetitorsFrame::Climb() {
    const int c = _progressAmount;
    if (c == 0) return;
    const int n = RowCount();
    const float T = _reorderingTime;
    if (Row* player = _playerElement.Get()) player->UpdatePosition(_playerNewPosition, T, 0);
    engine::Random& random = GetWorld().GetRandom();
    for (int i = 0; i < n; ++i) {
        if (i == _playerArrayPosition) continue;
        Row* row = _competitorElements[static_cast<std::size_t>(i)].Get();
        if (!row) continue;
        // Rows that would pass or land on the player's fixed slot travel one slot further and take
        // a rank one higher. With 6 rows, the player at index 2 and a climb of 3, row 5 moves 4
        // slots and ends in slot 3; with 3 it would end on the player.
        const int a = GetCompetitorCycleMarginToPlayer(i);
        const int newRank = row->Position() + a;
        const int score = std::max(0, (_playerNewPosition - newRank) * 10 + random.Range(0, 5));
        // The rank must be set before the move starts, because a move without duration wraps
        // inside StartMoving and the wrap handler reads Position().
        row->UpdatePosition(newRank, 0, score);
        row->StartMoving(static_cast<float>(a) * OneUnitMovementAmount + MovementAmount(), T,
                         -BottomToTopTransferringGap, BottomToTopTransferringGap);
    }
}

float LeaderboardCompetitorsFrame::MovementAmount() const {
    const int n = RowCount();
    if (n == 0) return 0;
    // With 6 rows a climb of 3 gives 3 * 375 / 6 = 187.5, or three slots of 62.5.
    return static_cast<float>(_progressAmount) * FullTurnMovementAmount / static_cast<float>(n);
}

int LeaderboardCompetitorsFrame::GetCompetitorCycleMarginToPlayer(int givenElementIndex) const {
    const int n = RowCount();
    if (n == 0) return 0;
    // Slots from this row down to the player's, counted around the column: with 6 rows and the
    // player at index 2, row 5 is 3 slots away. Only the remainder of the climb counts, since a
    // full turn brings a row back to its slot.
    int d = _playerArrayPosition - givenElementIndex;
    if (d < 0) d += n;
    return _progressAmount % n >= d ? 1 : 0;
}

// A wrapped row moves from below the player to above, so its rank drops by the row count: 14
// becomes 8 with 6 rows.
void LeaderboardCompetitorsFrame::OnCompetitorElementSentToTop(Row& row) {
    const std::string name = NameFor(row.IsPlayer());
    const std::string flag = FlagFor(row.IsPlayer());
    row.SetData(name, row.Position() - RowCount(), flag, 0);
}

}  // namespace Dravix::Template::FakeLeaderboard::Scripts
