/*
 * Checks the column of six leaderboard rows, the climb animation that reorders them, and the
 * lookup of country flags. UpdateProgress takes the rank before the climb, the duration and the
 * number of ranks gained, and fills the rows at once. ReorderCompetitors then plays the climb over
 * the following frames and reports its end through a callback. Rows wrap round the column while
 * the player climbs, so a row's index no longer tells its place afterwards, and the tests read the
 * ranks by height instead.
 */
#include <set>

#include "engine/tween/Tweens.h"
#include "game/leaderboard/CountryFlagsContainer.h"
#include "LeaderboardFixture.h"

namespace LeaderboardTests {
namespace {

using Game::Scripts::Models::Leaderboards::CountryFlagsContainer;

// Gives each test a six-row table with one league, filled by the test itself.
class CompetitorRowsTest : public LeaderboardFixture {
protected:
    void SetUp() override {
        BuildTable(Leagues({50}));
        // Lets the new components have their first frame before a test fills the rows.
        world.Step();
    }
    // Plays the climb of the last fill and steps until it has ended.
    void PlayClimb() {
        bool done = false;
        frame->ReorderCompetitors([&] { done = true; });
        // The limit of 600 frames ends the loop if the callback does not come, and the assertion
        // below then reports it. That assertion leaves only this helper, so the calling test goes
        // on.
        for (int i = 0; i < 600 && !done; ++i) world.Step();
        ASSERT_TRUE(done);
        world.Step(3);  // the rows' last move step and their stop
    }
};

// A player who starts at rank 1 or 2 sits in the second row, from rank 3 on in the third. The top
// row's rank is the starting rank minus that index, so rank 7 at index 2 gives 5 at the top and 10
// at the bottom.
TEST_F(CompetitorRowsTest, FillPlacesThePlayerAndInventsTheRowsAroundIt) {
    struct Case {
        int before, climb;
        int playerIndex;
        int topRank;
        const char* frameSprite;
    };
    // The frame sprite goes by the rank after the climb, while the ranks shown go by the one
    // before it: 5 with a climb of 4 still shows 5 but already has the frame for rank 1.
    const Case cases[] = {
        {1, 0, 1, 0, "frameFirst"},  // first already: one row above, ranked 0
        {5, 4, 1, 4, "frameFirst"},  // a climb to rank 1
        {2, 0, 1, 1, "frameOther"},
        {3, 0, 2, 1, "frameOther"},  // from rank 3 on the player is the third row
        {7, 1, 2, 5, "frameOther"},
    };
    // Stored before the fill, which takes the player's score text from the record.
    PlayerData::Instance().SetLeaderboardScore(321);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "rank " << c.before << " climb " << c.climb);
        frame->UpdateProgress(c.before, 0.5f, c.climb);
        EXPECT_EQ(frame->PlayerArrayPosition(), c.playerIndex);
        ASSERT_EQ(frame->PlayerElement(), rows[c.playerIndex]);
        // Five is the last child index of the column, whichever row the player uses.
        EXPECT_EQ(rows[c.playerIndex]->GetTransform().SiblingIndex(), 5);
        for (int i = 0; i < 6; ++i) {
            SCOPED_TRACE(i);
            Row* row = rows[i];
            const bool isPlayer = i == c.playerIndex;
            EXPECT_EQ(row->IsPlayer(), isPlayer);
            EXPECT_EQ(row->Position(), c.topRank + i);
            EXPECT_EQ(TextOf(row, "Rank"), "#" + std::to_string(c.topRank + i));
            EXPECT_EQ(Child<engine::Image>(row, "Background")->Maskable(), !isPlayer);
            EXPECT_EQ(Child<engine::Image>(row, "Frame")->GetObject().ActiveSelf(), isPlayer);
            // Rows above the player score 10 per rank of distance plus 0 to 4, so one above has 10
            // to 14 and two above 20 to 24. The ranges do not overlap, which keeps the scores in
            // rank order. Rows below have a negative distance and score 0.
            const int aboveBy = c.playerIndex - i;
            if (isPlayer) {
                EXPECT_EQ(TextOf(row, "Name"), "YOU");
                EXPECT_EQ(Child<engine::Image>(row, "Flag")->Sprite(), "flags/row");
                EXPECT_EQ(TextOf(row, "Score"), "321m");
                EXPECT_EQ(Child<engine::Image>(row, "Frame")->Sprite(), c.frameSprite);
            } else {
                EXPECT_NE(TextOf(row, "Name"), "YOU");
                EXPECT_FALSE(Child<engine::Image>(row, "Flag")->Sprite().empty());
                if (aboveBy > 0) {
                    EXPECT_GE(row->HighScore(), aboveBy * 10);
                    EXPECT_LE(row->HighScore(), aboveBy * 10 + 4);
                } else {
                    EXPECT_EQ(row->HighScore(), 0);
                }
                EXPECT_EQ(TextOf(row, "Score"), std::to_string(row->HighScore()) + "m");
            }
        }
    }
}

TEST_F(CompetitorRowsTest, NamesAreDrawnFromTheListAndVary) {
    std::set<std::string> seen;
    for (int i = 0; i < 10; ++i) {
        frame->UpdateProgress(40, 0.5f, 0);
        for (Row* row : rows)
            if (!row->IsPlayer()) seen.insert(TextOf(row, "Name"));
    }
    // One fill shows five invented rows, so more than five different names can only come from
    // drawing anew on later fills.
    EXPECT_GT(seen.size(), 5u);
    for (const std::string& name : seen)
        EXPECT_NE(std::find(LeaderboardDatabase::names.begin(), LeaderboardDatabase::names.end(), name),
                  LeaderboardDatabase::names.end())
            << name;
}

// The player goes from 7 to 6. The row that held 6 moves below and becomes 7, and the bottom row,
// ranked 10, leaves the column and comes back at the top as 4.
TEST_F(CompetitorRowsTest, ClimbOfOneSlidesThePassedRowBelowAndWrapsTheBottomRow) {
    frame->UpdateProgress(7, 0.5f, 1);
    EXPECT_EQ(ColumnTopToBottom(), (std::vector<std::string>{"5", "6", "YOU 7", "8", "9", "10"}));
    bool done = false;
    int orderedBeforeDone = 0;
    // Counts only events that arrive while the callback has not yet run, so a result of 1 proves
    // both the order of the two and that the event came once.
    auto token = frame->OrderingCompleted.Subscribe([&] { orderedBeforeDone += done ? 0 : 1; });
    frame->ReorderCompetitors([&] { done = true; });
    StepSeconds(0.5);
    world.Step();
    // The climb step has run: the passed row shows its new rank at once, before it has moved.
    EXPECT_EQ(rows[1]->Position(), 7);
    EXPECT_EQ(TextOf(rows[1], "Rank"), "#7");
    // The player's row is enlarged while it climbs and must be back at 1 in the end.
    EXPECT_NEAR(rows[2]->GetTransform().LocalScale().x, 1.1f, 0.01f);
    while (!done) world.Step();
    world.Step(3);
    EXPECT_EQ(orderedBeforeDone, 1);
    EXPECT_EQ(ColumnTopToBottom(), (std::vector<std::string>{"4", "5", "YOU 6", "7", "8", "9"}));
    EXPECT_EQ(TextOf(rows[2], "Rank"), "#6");
    EXPECT_EQ(rows[5]->HighScore(), 0);  // the wrapped row starts at 0 m
    EXPECT_FLOAT_EQ(rows[2]->GetTransform().LocalScale().x, 1.0f);
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FALSE(rows[i]->IsMoving());
        EXPECT_TRUE(Child<engine::Image>(rows[i], "Background")->Maskable());
        const float y = Y(rows[i]);
        // Turns a height back into a place number: 31.25 gives (156.25 - 31.25) / 62.5 = 2. A
        // fraction would mean that the row stopped between two places.
        const float slot = (156.25f - y) / 62.5f;
        EXPECT_NEAR(slot, std::round(slot), 0.05f) << "row ends between slots at " << y;
    }
}

// A climb of 7 is longer than the six rows, so a row has to wrap more than once. The end result
// depends only on the final rank: 20 - 7 = 13 gives 11, 12, YOU 13, 14, 15, 16.
TEST_F(CompetitorRowsTest, ClimbOfMoreThanTheColumnWrapsRowsAgainOnEachTurn) {
    struct Case {
        int before, climb;
        float seconds;
    };
    // The last one carries rows more than a whole column in a single frame.
    for (const Case& c : {Case{20, 7, 0.5f}, Case{1200, 1000, 2.0f}}) {
        SCOPED_TRACE(c.climb);
        // The case before has left the rows reordered, so the column is reset before it is filled
        // again.
        frame->Reset();
        frame->UpdateProgress(c.before, c.seconds, c.climb);
        PlayClimb();
        const int r = c.before - c.climb;
        EXPECT_EQ(ColumnTopToBottom(), (std::vector<std::string>{std::to_string(r - 2), std::to_string(r - 1),
                                                                  "YOU " + std::to_string(r), std::to_string(r + 1),
                                                                  std::to_string(r + 2), std::to_string(r + 3)}));
    }
}

TEST_F(CompetitorRowsTest, ClimbOfZeroOnlyPulsesThePlayer) {
    frame->UpdateProgress(9, 0.5f, 0);
    std::vector<std::string> texts;
    // The three texts of a row are joined, so that one comparison finds a change in any of them.
    for (Row* row : rows) texts.push_back(TextOf(row, "Name") + TextOf(row, "Rank") + TextOf(row, "Score"));
    const auto before = ColumnTopToBottom();
    PlayClimb();
    EXPECT_EQ(ColumnTopToBottom(), before);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(TextOf(rows[i], "Name") + TextOf(rows[i], "Rank") + TextOf(rows[i], "Score"), texts[i]);
        EXPECT_FLOAT_EQ(Y(rows[i]), SlotY(i));
    }
}

// Works on single rows without the frame. The player's row counts from 30 to 20 over one second
// and is somewhere between after half of it. Another row ignores its five seconds and shows the
// new values at once.
TEST_F(CompetitorRowsTest, PlayerRowCountsWhileOtherRowsChangeAtOnce) {
    Row* player = rows[2];
    player->SetIsPlayer(true);
    player->SetData("YOU", 30, "", 50);
    player->UpdatePosition(20, 1.0f, 0);
    StepSeconds(0.5);
    EXPECT_GT(player->Position(), 20);
    EXPECT_LT(player->Position(), 30);
    EXPECT_EQ(TextOf(player, "Rank"), "#" + std::to_string(player->Position()));
    StepSeconds(0.6);
    EXPECT_EQ(TextOf(player, "Rank"), "#20");
    EXPECT_EQ(TextOf(player, "Score"), "0m");

    Row* other = rows[0];
    other->SetIsPlayer(false);
    other->SetData("Sam", 8, "", 12);
    other->UpdatePosition(9, 5.0f, 3);
    EXPECT_EQ(TextOf(other, "Rank"), "#9");
    EXPECT_EQ(TextOf(other, "Score"), "3m");
    // UpdatePosition changed the score text to 3m, but the score stored by SetData is still 12.
    EXPECT_EQ(other->HighScore(), 12);
}

// A new fill in the middle of a climb has to win: the old animation may neither move the rows
// again nor call back.
TEST_F(CompetitorRowsTest, RefillStopsAnEarlierAnimationAndItsCallback) {
    frame->UpdateProgress(10, 0.5f, 2);
    int calls = 0;
    frame->ReorderCompetitors([&] { ++calls; });
    StepSeconds(0.8);  // rows on their way
    frame->Reset();
    frame->UpdateProgress(8, 0.5f, 0);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Y(rows[i]), SlotY(i));
    // Long enough for the interrupted climb of half a second to have ended and reported, had it
    // gone on.
    StepSeconds(3);
    EXPECT_EQ(calls, 0);
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(Y(rows[i]), SlotY(i));
    // The climb was cut off while the player's row could be enlarged, so its scale has to be put
    // back as well.
    EXPECT_FLOAT_EQ(frame->PlayerElement()->GetTransform().LocalScale().x, 1.0f);
}

TEST_F(CompetitorRowsTest, TooFewRowsLeaveTheTableEmptyAndTheAnimationEndsAtOnce) {
    // Builds a second table with two rows. The fixture's pointers now refer to this one and no
    // longer to the table from SetUp.
    BuildTable(Leagues({50}), 2);
    frame->UpdateProgress(10, 0.5f, 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "at least 3 are needed"));
    EXPECT_EQ(frame->PlayerElement(), nullptr);
    int ordered = 0, done = 0;
    auto token = frame->OrderingCompleted.Subscribe([&] { ++ordered; });
    frame->ReorderCompetitors([&] { ++done; });
    // No frame is stepped before these checks: with nothing to animate, both the event and the
    // callback come within the call, so a caller waiting for the end is not left hanging.
    EXPECT_EQ(ordered, 1);
    EXPECT_EQ(done, 1);
}

// Codes are folded to lower case before the lookup, so US finds the entry us, and a code without
// an entry, such as xx, gets the default flag.
TEST(CountryFlagsContainerTest, CodesAreLookedUpLowerCaseWithDefaultForEmptyOrUnknown) {
    CountryFlagsContainer flags;
    flags.SetDefaultFlag("default");
    flags.Flags().Add("us", "flag_us");
    flags.Flags().Add("nan", "flag_nan");
    flags.Flags().Add("row", "flag_row");
    const std::pair<const char*, const char*> cases[] = {
        {"us", "flag_us"}, {"US", "flag_us"}, {"", "flag_nan"}, {"row", "flag_row"}, {"xx", "default"},
    };
    for (const auto& [code, sprite] : cases) EXPECT_EQ(flags.GetFlag(code), sprite) << code;

    engine::Random random;
    std::set<std::string> drawn;
    // Fifty draws from three codes: if they are drawn evenly, the chance of missing one is about 3
    // * (2/3)^50, some five in a billion.
    for (int i = 0; i < 50; ++i) drawn.insert(flags.GetRandomCountryCode(random));
    EXPECT_EQ(drawn, (std::set<std::string>{"us", "nan", "row"}));

    // With no entries there is nothing to draw from, and looking up the result must still give the
    // default flag.
    CountryFlagsContainer empty;
    empty.SetDefaultFlag("default");
    EXPECT_EQ(empty.GetRandomCountryCode(random), "");
    EXPECT_EQ(empty.GetFlag(empty.GetRandomCountryCode(random)), "default");
}

}  // namespace
}  // namespace LeaderboardTests
