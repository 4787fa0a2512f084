#pragma once

#include <string>

namespace Dravix::Template::FakeLeaderboard::UI {

// One league of the table, as the designer lists them in order.
struct LeagueData {
    std::string LeagueName;
    // The number of competitors; the player enters the league at this rank.
    int PlayerCount = 1;
    int FirstPlayerDistance = 0;

    // Distance per place; 0 for a league without competitors.
    int ScorePerProgress() const { return PlayerCount > 0 ? FirstPlayerDistance / PlayerCount : 0; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("LeagueName", LeagueName);
        ar.Field("PlayerCount", PlayerCount);
        ar.Field("FirstPlayerDistance", FirstPlayerDistance);
    }
};

}  // namespace Dravix::Template::FakeLeaderboard::UI
