#include "LeaderboardFixture.h"

namespace LeaderboardTests {
namespace {

class LeagueTableTest : public LeaderboardFixture {
protected:
    // One opening of the table: fill, then the update animation to its end. Seconds from the
    // start of the animation to its callback, or -1 when it never came.
    double Open(int climb = 0) {
        table->Reset();
        table->SetPendingClimb(climb);
        table->UpdateLeaderboard();
        const double start = world.GetTime().GameTime();
        double doneAt = -1;
        table->PlayUpdateAnimation([&] { doneAt = world.GetTime().GameTime(); });
        for (int i = 0; i < 600 && doneAt < 0; ++i) world.Step();
        world.Step(3);
        return doneAt < 0 ? -1 : doneAt - start;
    }
    std::vector<LeagueIndicatorState> States() const {
        std::vector<LeagueIndicatorState> out;
        for (auto* b : badges) out.push_back(b->State());
        return out;
    }
    static int SavedLeague() { return PlayerData::Instance().LeaderboardLeagueIndex(); }
    static int SavedPosition() { return PlayerData::Instance().LeaderboardPosition(); }
};

using S = LeagueIndicatorState;

TEST_F(LeagueTableTest, NewRecordEntersTheFirstLeagueAtItsLastPlace) {
    BuildTable(Leagues({20, 30, 40}));
    world.Step();
    EXPECT_NEAR(Open(), 1.5, 0.03);
    EXPECT_EQ(SavedLeague(), 0);
    EXPECT_EQ(SavedPosition(), 20);
    EXPECT_EQ(title->Text(), "BRONZE LEAGUE");
    EXPECT_EQ(States(), (std::vector<S>{S::Current, S::Locked, S::Locked}));
    EXPECT_FLOAT_EQ(badges[0]->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(Child<engine::Image>(badges[0], "Frame")->GetObject().ActiveSelf());
    EXPECT_EQ(Child<engine::Image>(badges[0], "Background")->Sprite(), "badgeOn");
    for (int i : {1, 2}) {
        EXPECT_FLOAT_EQ(badges[i]->GetTransform().LocalScale().x, 0.9f);
        EXPECT_FALSE(Child<engine::Image>(badges[i], "Frame")->GetObject().ActiveSelf());
        EXPECT_EQ(Child<engine::Image>(badges[i], "Background")->Sprite(), "badgeOff");
    }
    EXPECT_EQ(frame->PlayerElement()->Position(), 20);
}

TEST_F(LeagueTableTest, ClimbsAreSavedCutAtRankOneAndTimedByTheirSize) {
    struct Case {
        int position, climb;
        int savedAfter;
        double seconds;  // from the animation's start to its callback: 1.0 + move time
    };
    const Case cases[] = {
        {12, 0, 12, 1.5},
        {12, 1, 11, 1.5},
        {12, 5, 7, 1.0 + 0.5 + 1.5 * 4 / 19.0},
        {12, 30, 1, 1.0 + 0.5 + 1.5 * 10 / 19.0},  // cut to 11 places
        {40, 25, 15, 3.0},                          // 20 or more take the longest time
    };
    BuildTable(Leagues({50, 50}));
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.position << " climbing " << c.climb);
        SaveStanding(0, c.position);
        EXPECT_NEAR(Open(c.climb), c.seconds, 0.03);
        EXPECT_EQ(SavedLeague(), 0);
        EXPECT_EQ(SavedPosition(), c.savedAfter);
        EXPECT_EQ(frame->PlayerElement()->Position(), c.savedAfter);
        EXPECT_EQ(table->PendingClimb(), 0);
    }
}

TEST_F(LeagueTableTest, RankOneMovesOnThroughTheLeaguesUntilTheLastIsCompleted) {
    BuildTable(Leagues({5, 1, 8}));
    world.Step();
    SaveStanding(0, 1);
    Open();
    EXPECT_EQ(SavedLeague(), 1);  // a league of one: entered at rank 1 ...
    EXPECT_EQ(SavedPosition(), 1);
    EXPECT_EQ(title->Text(), "SILVER LEAGUE");
    Open();
    EXPECT_EQ(SavedLeague(), 2);  // ... and left at the next opening
    EXPECT_EQ(SavedPosition(), 8);
    EXPECT_EQ(States(), (std::vector<S>{S::Passed, S::Passed, S::Current}));
    EXPECT_EQ(Child<engine::Image>(badges[0], "Background")->Sprite(), "badgeOn");
    EXPECT_FLOAT_EQ(badges[0]->GetTransform().LocalScale().x, 0.9f);

    Open(7);
    ASSERT_EQ(SavedPosition(), 1);
    // Completed: the table stays on the last league, and the animation ends at once.
    SaveStanding(2, 1);
    auto& data = PlayerData::Instance();
    EXPECT_EQ(Open(5), 0.0);
    EXPECT_TRUE(table->IsLeaderboardCompleted());
    EXPECT_EQ(data.LeaderboardLeagueIndex(), 2);
    EXPECT_EQ(data.LeaderboardPosition(), 1);
    EXPECT_EQ(States(), (std::vector<S>{S::Passed, S::Passed, S::Current}));
    EXPECT_EQ(title->Text(), "GOLD LEAGUE");
}

TEST_F(LeagueTableTest, EnteringALeagueSavesItsRankBeforeAnyAnimation) {
    // A popup closed before its update animation must not leave rank 1 behind: the next opening
    // would take that for the top of the new league and skip it.
    BuildTable(Leagues({5, 9, 12}));
    world.Step();
    SaveStanding(0, 1);
    table->UpdateLeaderboard();
    EXPECT_EQ(SavedLeague(), 1);
    EXPECT_EQ(SavedPosition(), 9);
    table->UpdateLeaderboard();
    EXPECT_EQ(SavedLeague(), 1);
    EXPECT_EQ(table->PlayerCurrentPosition(), 9);
}

TEST_F(LeagueTableTest, StandingOutsideTheLeaguesIsBroughtBackWithAWarning) {
    struct Case {
        int league, position;
        int shownLeague, shownPosition;
        const char* warning;
    };
    const Case cases[] = {
        {7, 4, 1, 4, "LeaderboardLeagueTypeIndex 7"},
        {-1, 3, 0, 10, nullptr},  // no league yet, whatever the rank
        {-5, 4, 0, 10, nullptr},  // the stat store keeps the index at -1 or above ...
        {0, -2, 1, 20, nullptr},  // ... and the rank at 1 or above
    };
    BuildTable(Leagues({10, 20}));
    world.Step();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.league << "/" << c.position);
        log->Clear();
        SaveStanding(c.league, c.position);
        table->UpdateLeaderboard();
        EXPECT_EQ(table->CurrentLeagueDataIndex(), c.shownLeague);
        EXPECT_EQ(table->PlayerCurrentPosition(), c.shownPosition);
        if (c.warning) {
            EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.warning));
        }
        EXPECT_EQ(frame->PlayerElement()->Position(), c.shownPosition);
    }
}

TEST_F(LeagueTableTest, NoLeaguesMeansNothingToShowAndTheAnimationEndsAtOnce) {
    BuildTable({});
    world.Step();
    EXPECT_EQ(Open(3), 0.0);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "_leagueData is empty"));
    EXPECT_EQ(SavedLeague(), -1);
    EXPECT_EQ(SavedPosition(), 1);
}

TEST_F(LeagueTableTest, OrderingCompletionIsReportedOnceJustBeforeTheCallback) {
    BuildTable(Leagues({30}));
    world.Step();
    SaveStanding(0, 10);
    std::vector<std::string> trace;
    auto token = table->ProgressUpdateCompleted.Subscribe([&] { trace.push_back("progress"); });
    table->SetPendingClimb(2);
    table->UpdateLeaderboard();
    table->PlayUpdateAnimation([&] { trace.push_back("done"); });
    StepSeconds(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"progress", "done"}));
    // A second animation does not report through the first one's subscription.
    trace.clear();
    table->UpdateLeaderboard();
    table->PlayUpdateAnimation([&] { trace.push_back("done"); });
    StepSeconds(4);
    EXPECT_EQ(trace, (std::vector<std::string>{"progress", "done"}));
}

}  // namespace
}  // namespace LeaderboardTests
