#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "game/leaderboard/LeaderboardCompetitorsFrame.h"
#include "game/leaderboard/LeaderboardLeagueIndicatorElement.h"
#include "game/leaderboard/LeagueData.h"

namespace Dravix::Template::FakeLeaderboard::UI {

// The league table: reads the saved standing, steps into the next league when the player tops
// the current one, lights the league badges and title, fills the rows around the player and
// plays the climb.
class LeaderboardTableElement : public engine::Component {
public:
    using Frame = Dravix::Template::FakeLeaderboard::Scripts::LeaderboardCompetitorsFrame;
    using Badge = Dravix::Template::FakeLeaderboard::Scripts::LeaderboardLeagueIndicatorElement;

    static constexpr float PlayerElementMoveMinTime = 0.5f;
    static constexpr float PlayerElementMoveMaxTime = 2.0f;
    // Climbs at or beyond this take the longest move time.
    static constexpr int LongestMoveProgress = 20;

    engine::Event<> ProgressUpdateCompleted;

    const std::vector<UI::LeagueData>& LeagueData() const { return _leagueData; }

    // The saved standing always has its keys in the stat store; nothing to prepare.
    void Initialize() {}
    void UpdateLeaderboard();
    bool IsLeaderboardCompleted() const;
    void SetNextLeague();
    void SetLeague();
    void SetLeagueName(const std::string& leagueName);
    float GetMovementTime() const;
    void PlayUpdateAnimation(std::function<void()> onUpdateAnimationComplete);
    void OnOrderingCompleted();
    void Reset();

    // Places the player climbs at the next update; used once, then back to 0.
    int PendingClimb() const { return _pendingClimb; }
    void SetPendingClimb(int places) { _pendingClimb = places < 0 ? 0 : places; }

    int PlayerCurrentPosition() const { return _playerCurrentPosition; }
    int ProgressAmount() const { return _progressAmount; }
    int CurrentLeagueDataIndex() const { return _currentLeagueDataIndex; }
    const UI::LeagueData& CurrentLeagueData() const { return _currentLeagueData; }
    // False until an update found a league to show.
    bool HasLeague() const { return _hasLeague; }

    // Scene data for tables built in code.
    void SetCompetitorsFrame(engine::Ref<Frame> frame) { _competitorsFrame = frame; }
    void SetLeagueIndicatorElements(std::vector<engine::Ref<Badge>> badges) { _leagueIndicatorElements = std::move(badges); }
    void SetLeagueIndicatorText(engine::Ref<engine::Label> text) { _leagueIndicatorText = text; }
    void SetLeagueData(std::vector<UI::LeagueData> leagues) { _leagueData = std::move(leagues); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_competitorsFrame", _competitorsFrame);
        ar.Field("_leagueIndicatorElements", _leagueIndicatorElements);
        ar.Field("_leagueIndicatorText", _leagueIndicatorText);
        ar.Field("_leagueData", _leagueData);
    }

private:
    int LeagueCount() const { return static_cast<int>(_leagueData.size()); }
    // The league's entry rank; a count below 1 in the data counts as 1.
    int EntryRank(int leagueIndex) const;
    // Brings a saved standing that names no league or rank back into range, with a warning.
    void NormaliseStanding();

    engine::Ref<Frame> _competitorsFrame;
    std::vector<engine::Ref<Badge>> _leagueIndicatorElements;
    engine::Ref<engine::Label> _leagueIndicatorText;
    std::vector<UI::LeagueData> _leagueData;
    int _playerCurrentPosition = 1;
    int _progressAmount = 0;
    int _currentLeagueDataIndex = -1;
    UI::LeagueData _currentLeagueData;
    int _pendingClimb = 0;
    bool _hasLeague = false;
};

}  // namespace Dravix::Template::FakeLeaderboard::UI
