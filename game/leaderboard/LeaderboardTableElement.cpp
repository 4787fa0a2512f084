/*
 * Turns the player's saved rank and league into a filled table, then plays and saves the climb.
 * UpdateLeaderboard has to come first: it corrects the standing, moves the player to the next
 * league where due, sets the badges and hands rank, climb and duration to the competitors frame.
 * PlayUpdateAnimation then applies the climb that was worked out there. Both share
 * _playerCurrentPosition, _progressAmount and _hasLeague, and the end of the animation comes back
 * through the frame's OrderingCompleted.
 */
#include "game/leaderboard/LeaderboardTableElement.h"

#include <algorithm>
#include <utility>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/stats/PlayerData.h"

namespace Dravix::Template::FakeLeaderboard::UI {

using Game::Scripts::Models::PlayerData;
using Scripts::LeagueIndicatorState;

void LeaderboardTableElement::UpdateLeaderboard() {
    PlayerData& data = PlayerData::Instance();
    _playerCurrentPosition = data.LeaderboardPosition();
    _currentLeagueDataIndex = data.LeaderboardLeagueIndex();
    _progressAmount = 0;
    // Stays false when there is no league data, which makes PlayUpdateAnimation report completion
    // at once.
    _hasLeague = false;
    if (_leagueData.empty()) {
        engine::Log::Warning(ToString() + ": _leagueData is empty; there is no league to show");
        return;
    }
    // Needed before the index is used to look up a league. It also expects at least one league,
    // which the check above ensures.
    NormaliseStanding();
    // A new record has no league yet; a player on top of a league that is not the last moves on.
    if (_currentLeagueDataIndex < 0 || (_playerCurrentPosition == 1 && !IsLeaderboardCompleted())) SetNextLeague();
    _currentLeagueData = _leagueData[static_cast<std::size_t>(_currentLeagueDataIndex)];
    _hasLeague = true;
    SetLeague();

    // The pending climb is taken and cleared, so the next update does not play it again.
    const int climb = std::exchange(_pendingClimb, 0);
    // Limited after any league change, so that it fits the final rank: from rank 5 a climb of 10
    // becomes 4 and ends at rank 1. GetMovementTime reads this value, so it must be set before the
    // call below.
    _progressAmount = std::min(climb, _playerCurrentPosition - 1);
    if (Frame* frame = _competitorsFrame.Get())
        frame->UpdateProgress(_playerCurrentPosition, GetMovementTime(), _progressAmount);
    else
        engine::Log::Warning(ToString() + ": _competitorsFrame is missing; the rows are not filled");
}

// An index of -1 is valid and means no league yet. With 5 leagues, 7 becomes 4 and -3 becomes -1.
// The corrections apply to this table's copies and are not saved here.
void LeaderboardTableElement::NormaliseStanding() {
    const int count = LeagueCount();
    if (_currentLeagueDataIndex >= count) {
        engine::Log::Warning(fmt::format("{0}: saved LeaderboardLeagueTypeIndex {1} names no league of {2}; the last "
                                         "league is shown",
                                         ToString(), _currentLeagueDataIndex, count));
        _currentLeagueDataIndex = count - 1;
    } else if (_currentLeagueDataIndex < -1) {
        engine::Log::Warning(fmt::format("{0}: saved LeaderboardLeagueTypeIndex {1} names no league; the player "
                                         "starts in the first league",
                                         ToString(), _currentLeagueDataIndex));
        _currentLeagueDataIndex = -1;
    }
    if (_playerCurrentPosition < 1) {
        engine::Log::Warning(fmt::format("{0}: saved LeaderboardPosition {1} is below rank 1; rank 1 is used",
                                         ToString(), _playerCurrentPosition));
        _playerCurrentPosition = 1;
    }
}

bool LeaderboardTableElement::IsLeaderboardCompleted() const {
    return _currentLeagueDataIndex >= 0 && _currentLeagueDataIndex + 1 == LeagueCount() && _playerCurrentPosition == 1;
}

// The player enters a league in last place, so the entry rank equals its player count: 30 players
// give rank 30.
int LeaderboardTableElement::EntryRank(int leagueIndex) const {
    const int count = _leagueData[static_cast<std::size_t>(leagueIndex)].PlayerCount;
    if (count >= 1) return count;
    engine::Log::Warning(fmt::format("{0}: _leagueData[{1}].PlayerCount is {2}; the player enters at rank 1",
                                     ToString(), leagueIndex, count));
    return 1;
}

void LeaderboardTableElement::SetNextLeague() {
    const int next = _currentLeagueDataIndex + 1;
    if (next < 0 || next >= LeagueCount()) return;
    _currentLeagueDataIndex = next;
    _currentLeagueData = _leagueData[static_cast<std::size_t>(next)];
    _playerCurrentPosition = EntryRank(next);
    // The entry rank is saved with the league: a popup closed before its animation must not
    // leave the new league with the old league's rank 1, which would skip it at the next opening.
    PlayerData& data = PlayerData::Instance();
    data.SetLeaderboardLeagueIndex(next);
    data.SetLeaderboardPosition(_playerCurrentPosition);
}

// Badges match leagues by their index in the list. For league 2, badges 0 and 1 are passed, 2 is
// current and later ones are locked; a missing badge leaves the others' indices unchanged.
void LeaderboardTableElement::SetLeague() {
    SetLeagueName(_currentLeagueData.LeagueName);
    for (std::size_t i = 0; i < _leagueIndicatorElements.size(); ++i) {
        Badge* badge = _leagueIndicatorElements[i].Get();
        if (!badge) continue;
        const int index = static_cast<int>(i);
        badge->SetState(index < _currentLeagueDataIndex    ? LeagueIndicatorState::Passed
                        : index == _currentLeagueDataIndex ? LeagueIndicatorState::Current
                                                           : LeagueIndicatorState::Locked);
    }
}

void LeaderboardTableElement::SetLeagueName(const std::string& leagueName) {
    if (engine::Label* label = _leagueIndicatorText.Get()) label->SetText(leagueName + " LEAGUE");
}

// Time grows evenly with the climb: 0 or 1 rank takes the minimum, LongestMoveProgress ranks or
// more take the maximum. LongestMoveProgress has to be above 1, or the division has a zero
// divisor.
float LeaderboardTableElement::GetMovementTime() const {
    const int steps = std::clamp(_progressAmount, 1, LongestMoveProgress) - 1;
    return PlayerElementMoveMinTime + (PlayerElementMoveMaxTime - PlayerElementMoveMinTime) * static_cast<float>(steps) /
                                          static_cast<float>(LongestMoveProgress - 1);
}

void LeaderboardTableElement::PlayUpdateAnimation(std::function<void()> onUpdateAnimationComplete) {
    // Checked before the climb is applied, so a climb that reaches rank 1 of the last league is
    // still animated.
    if (!_hasLeague || IsLeaderboardCompleted()) {
        if (onUpdateAnimationComplete) onUpdateAnimationComplete();
        return;
    }
    _playerCurrentPosition -= _progressAmount;
    // Saved before the rows move, so closing the popup during the animation does not lose the
    // climb.
    PlayerData::Instance().SetLeaderboardPosition(_playerCurrentPosition);
    Frame* frame = _competitorsFrame.Get();
    if (!frame) {
        ProgressUpdateCompleted.Raise();
        if (onUpdateAnimationComplete) onUpdateAnimationComplete();
        return;
    }
    // Removed first, so that a second animation never reports twice.
    frame->OrderingCompleted.Remove(&LeaderboardTableElement::OnOrderingCompleted, this);
    // Subscribed before the call below, because ReorderCompetitors raises the event immediately
    // when it has no player row.
    frame->OrderingCompleted.Add(&LeaderboardTableElement::OnOrderingCompleted, this);
    frame->ReorderCompetitors(std::move(onUpdateAnimationComplete));
}

// Unsubscribes before raising, so a listener that starts another animation keeps the subscription
// made for it.
void LeaderboardTableElement::OnOrderingCompleted() {
    if (Frame* frame = _competitorsFrame.Get())
        frame->OrderingCompleted.Remove(&LeaderboardTableElement::OnOrderingCompleted, this);
    ProgressUpdateCompleted.Raise();
}

// Stops the animation and puts the rows back; the rank and league read earlier are kept.
void LeaderboardTableElement::Reset() {
    if (Frame* frame = _competitorsFrame.Get()) frame->Reset();
}

}  // namespace Dravix::Template::FakeLeaderboard::UI
