#include "ScreenFixture.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/core/KiloFormatter.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace screens_test {

namespace {
int IndexOf(const Trace& t, const std::string& s) {
    auto it = std::find(t.begin(), t.end(), s);
    return it == t.end() ? -1 : static_cast<int>(it - t.begin());
}
}  // namespace

TEST_F(ScreenTest, PlainFailurePaysAtTheFirstCoinAndLoadsTheNextLevelAtTheLast) {
    Boot();
    const float before = Coins();
    // A handle, not an address: the new level may be made where the old one stood.
    engine::Ref<LevelBehaviour> oldLevel(Levels().CurrentLevel());
    OpenGameOver(false, 150);
    GameOverPanel& panel = *GameOver();

    EXPECT_EQ(OnGameOver<engine::Label>("Message")->Text(), "LEVEL\nCOMPLETED!");
    EXPECT_EQ(panel.ClaimButtonText()->Text(), "Continue");
    EXPECT_EQ(panel.EarnedAmountText()->Text(), "+150");
    EXPECT_TRUE(panel.ClaimButton()->OnClick.Contains(&GameOverPanel::OnRestartButtonClicked, &panel));
    EXPECT_TRUE(OnGameOver<engine::Button>("PlainGroup/Claim")->GetObject().ActiveInHierarchy());
    EXPECT_FALSE(OnGameOver<engine::Button>("Reject")->GetObject().ActiveSelf());
    EXPECT_FALSE(OnGameOver<engine::RectTransform>("AdGroup")->GetObject().ActiveSelf());

    panel.ClaimButton()->Press();
    panel.OnClaimButtonClicked();  // a second choice, by either handler, does nothing
    panel.OnRestartButtonClicked();
    EXPECT_FALSE(panel.ClaimButton()->GetObject().ActiveSelf());

    Seconds(1.70);
    EXPECT_EQ(Coins(), before) << "paid before the first coin arrived";
    Seconds(0.10);
    EXPECT_EQ(Coins(), before + 150);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1) << "loaded before the last coin arrived";
    Seconds(0.10);  // coin 2 of 3 arrives at 1.85 s
    EXPECT_EQ(trace, (Trace{fmt::format("coins={}", before + 150), "LoadLevel(2)"}));
    Step(5);

    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 2);
    EXPECT_FALSE(panel.GetObject().ActiveSelf());
    EXPECT_TRUE(InGame()->GetObject().ActiveSelf());
    ASSERT_TRUE(Levels().CurrentLevel());
    EXPECT_FALSE(oldLevel) << "the old level was destroyed";
    EXPECT_NE(Levels().CurrentLevel(), nullptr);
    EXPECT_EQ(world().FindAll<LevelBehaviour>(true).size(), 1u) << "the old level is gone";
    EXPECT_EQ(Coins(), before + 150) << "paid once";
}

TEST_F(ScreenTest, ChoiceLabelsAndHandlersFollowLayoutAndOutcome) {
    struct Case {
        bool ads;
        bool success;
        const char* claimText;
        bool claimRestarts;
        const char* rejectText;  // null: no reject button in the layout
        bool rejectRestarts;
    };
    const Case cases[] = {
        {false, true, "CLAIM", false, nullptr, false},
        {false, false, "Continue", true, nullptr, false},
        {true, true, "CLAIM", false, "Lose", false},
        {true, false, "SKIP", false, "Continue", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(fmt::format("ads {} success {}", c.ads, c.success));
        TearDown();
        SetUp();
        Boot({.ads = c.ads});
        PlayerData::Instance().SetPlayerLevel(3);
        OpenGameOver(c.success, 100);
        GameOverPanel& panel = *GameOver();
        auto restarts = [&panel](engine::Button& b) {
            return b.OnClick.Contains(&GameOverPanel::OnRestartButtonClicked, &panel);
        };
        EXPECT_EQ(OnGameOver<engine::Label>("Message")->Text(), c.success ? "LEVEL 3\nCOMPLETED!" : "LEVEL\nCOMPLETED!");
        EXPECT_EQ(panel.ClaimButtonText()->Text(), c.claimText);
        EXPECT_EQ(restarts(*panel.ClaimButton()), c.claimRestarts);
        EXPECT_EQ(panel.ClaimButton()->OnClick.Count(), 1u);
        engine::Button& reject = *OnGameOver<engine::Button>("Reject");
        EXPECT_EQ(reject.GetObject().ActiveSelf(), c.rejectText != nullptr);
        if (c.rejectText) {
            EXPECT_EQ(OnGameOver<engine::Label>("Reject/RejectText")->Text(), c.rejectText);
            EXPECT_EQ(restarts(reject), c.rejectRestarts);
            EXPECT_EQ(reject.OnClick.Count(), 1u);
        }
        EXPECT_EQ(OnGameOver<engine::Image>("EmojiBackground/Emoji")->Sprite(), c.success ? "emoji_win" : "emoji_lose");
    }
}

TEST_F(ScreenTest, ReopeningResetsTheButtonsForAFreshChoice) {
    Boot({.ads = true});
    OpenGameOver(true, 100);
    GameOverPanel& panel = *GameOver();
    OnGameOver<engine::Button>("Reject")->Press();  // "Lose" takes the claim path too
    EXPECT_FALSE(panel.ClaimButton()->Interactable());
    EXPECT_FALSE(OnGameOver<engine::Button>("Reject")->Interactable());
    Seconds(2.0);
    ASSERT_FALSE(panel.GetObject().ActiveSelf());

    OpenGameOver(false, 50);
    EXPECT_TRUE(panel.ClaimButton()->Interactable());
    EXPECT_TRUE(panel.ClaimButton()->GetObject().ActiveSelf());
    EXPECT_TRUE(OnGameOver<engine::Button>("Reject")->Interactable());
    EXPECT_EQ(panel.ClaimButtonText()->Text(), "SKIP");
    EXPECT_EQ(panel.ClaimButton()->OnClick.Count(), 1u);
}

TEST_F(ScreenTest, GaugeMultiplierIsTheFirstFieldRightOfTheNeedle) {
    Boot({.ads = true});
    OpenGameOver(true, 100);
    GameOverPanel& panel = *GameOver();
    EXPECT_EQ(OnGameOver<engine::Label>("AdGroup/FieldA")->Text(), "x2");
    EXPECT_EQ(OnGameOver<engine::Label>("AdGroup/FieldB")->Text(), "x3");
    panel.MultiplierMovement(false);  // hold the needle still
    engine::RectTransform& needle = *OnGameOver<engine::RectTransform>("AdGroup/Needle");
    struct Case {
        float x;
        int multiplier;
    };
    // The fields stand at -100 (x2) and +100 (x3).
    for (const Case c : {Case{-250, 2}, Case{-101, 2}, Case{-100, 3}, Case{0, 3}, Case{99, 3}, Case{250, 3}}) {
        needle.SetAnchoredPosition({c.x, 0});
        EXPECT_EQ(panel.CurrentMultiplier(), c.multiplier) << "needle at " << c.x;
    }
}

TEST_F(ScreenTest, GaugeSwingsInRealTimeUntilTheChoiceFixesTheAmount) {
    Boot({.ads = true});
    OpenGameOver(true, 100);
    GameOverPanel& panel = *GameOver();
    engine::RectTransform& needle = *OnGameOver<engine::RectTransform>("AdGroup/Needle");
    // The needle crosses from -300 to +300 in 0.6 s and back, at 1000 units a second; the screen
    // opened part way through a frame, so its swing is measured from where it stands now.
    const float x0 = needle.AnchoredPosition().x;
    ASSERT_GE(x0, -300);
    ASSERT_LT(x0, -260);
    double t = (x0 + 300) / 1000.0;
    auto expected = [](double at) {
        const double phase = std::fmod(at, 1.2);
        return phase < 0.6 ? -300 + 1000 * phase : 300 - 1000 * (phase - 0.6);
    };

    world().GetTime().SetTimeScale(0);  // the gauge ignores a paused game
    struct Case {
        double seconds;
        float amount;  // x3 right of the x2 field at -100, x2 left of it
    };
    for (const Case c : {Case{0.3, 300}, Case{0.35, 300}, Case{0.3, 300}, Case{0.25, 200}}) {
        Seconds(c.seconds);
        t += c.seconds;
        const float x = needle.AnchoredPosition().x;
        EXPECT_NEAR(x, expected(t), 1.01) << "at " << t;
        EXPECT_EQ(x, std::round(x)) << "snapped to whole units";
        EXPECT_EQ(panel.ResultEarnedAmount(), c.amount) << "at " << t;
        EXPECT_EQ(OnGameOver<engine::Label>("Multiplied")->Text(), fmt::format("{}", c.amount));
    }
    world().GetTime().SetTimeScale(1);

    // Paid: what the gauge showed at the choice, which stops the needle there.
    const float before = Coins();
    const float shown = panel.ResultEarnedAmount();
    const std::string shownText = OnGameOver<engine::Label>("Multiplied")->Text();
    const engine::Vec2 stoppedAt = needle.AnchoredPosition();
    panel.ClaimButton()->Press();
    Seconds(0.3);
    EXPECT_EQ(needle.AnchoredPosition(), stoppedAt);
    EXPECT_EQ(panel.ResultEarnedAmount(), shown);
    EXPECT_EQ(OnGameOver<engine::Label>("Multiplied")->Text(), shownText);
    Seconds(1.6);
    EXPECT_EQ(Coins(), before + shown);
}

// Choices at moments on both sides of the fields: each pays exactly the amount on show when it
// was made, not the one under the needle when the first coin lands 1.75 s later.
TEST_F(ScreenTest, GaugeChoicePaysTheAmountShownAtTheChoice) {
    Boot({.ads = true});
    for (const double wait : {0.1, 0.25, 0.45, 0.7, 0.95}) {
        SCOPED_TRACE(wait);
        OpenGameOver(true, 100);
        GameOverPanel& panel = *GameOver();
        Seconds(wait);
        const float before = Coins();
        const float shown = panel.ResultEarnedAmount();
        ASSERT_TRUE(shown == 200 || shown == 300) << shown;
        panel.ClaimButton()->Press();
        Seconds(2.0);
        EXPECT_EQ(Coins(), before + shown);
        ASSERT_FALSE(panel.GetObject().ActiveSelf());
        Step(5);  // the next level is made
    }
}

// A level loaded during the coin flight (as the debug option does, with or without disposing of
// the current one first, before or after the first coin lands) is the level that plays on; the
// reward is paid once all the same.
TEST_F(ScreenTest, ALevelLoadedDuringTheCoinFlightPlaysOn) {
    struct Case {
        double loadAt;  // seconds after the choice; the coins land from 1.75 s to 1.85 s
        bool dispose;
    };
    for (const Case c : {Case{0.5, true}, Case{0.5, false}, Case{1.8, true}, Case{1.8, false}}) {
        SCOPED_TRACE(fmt::format("load at {} s, dispose {}", c.loadAt, c.dispose));
        TearDown();
        SetUp();
        Boot();
        const float before = Coins();
        OpenGameOver(true, 100);
        GameOver()->ClaimButton()->Press();
        Seconds(c.loadAt);
        if (c.dispose) Levels().Dispose();
        Levels().LoadLevel(3);
        Seconds(3);

        EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 3);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "LoadLevel(3)"), 1);
        EXPECT_EQ(std::count_if(trace.begin(), trace.end(), [](const std::string& e) { return e.rfind("LoadLevel", 0) == 0; }),
                  1)
            << ::testing::PrintToString(trace);
        ASSERT_TRUE(Levels().CurrentLevel());
        EXPECT_EQ(Levels().CurrentLevel()->GetObject().Name(), "Level_3");
        EXPECT_EQ(world().FindAll<LevelBehaviour>(true).size(), 1u);
        EXPECT_TRUE(InGame()->GetObject().ActiveSelf());
        EXPECT_FALSE(GameOver()->GetObject().ActiveSelf());
        EXPECT_EQ(Coins(), before + 100) << "paid once";
    }
}

// At the last level number the next level is the same one, with a bounded reward.
TEST_F(ScreenTest, TheLastLevelNumberIsFollowedByItself) {
    Boot();
    PlayerData::Instance().SetPlayerLevel(2'147'483'647);
    const float before = Coins();
    OpenGameOver(true, Levels().GetLevelIncome());
    EXPECT_EQ(GameOver()->ResultEarnedAmount(), 2'147'483'647.0f);
    GameOver()->ClaimButton()->Press();
    Seconds(2.0);
    Step(5);
    EXPECT_EQ(trace.back(), "LoadLevel(2147483647)");
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 2'147'483'647);
    EXPECT_EQ(Coins(), before + 2'147'483'647.0f);
    ASSERT_TRUE(Levels().CurrentLevel());
    EXPECT_EQ(Levels().CurrentLevel()->GetObject().Name(), "Level_1");  // (2147483647 - 1) mod 3
}

TEST_F(ScreenTest, CountDownRunsToZeroInOneSecondOfRealTime) {
    Boot();
    OpenGameOver(true, 1500);
    GameOverPanel& panel = *GameOver();
    world().GetTime().SetTimeScale(0);  // freezes the coins, not the count
    panel.ClaimButton()->Press();
    engine::Label& earned = *panel.EarnedAmountText();
    EXPECT_EQ(earned.Text(), KiloFormatter::KiloFormat(std::int64_t{1500}));
    Seconds(0.5);
    const std::string mid = earned.Text();
    EXPECT_NE(mid, KiloFormatter::KiloFormat(std::int64_t{1500}));
    EXPECT_NE(mid, "0");
    Seconds(0.55);
    EXPECT_EQ(earned.Text(), "0");
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1);
}

TEST_F(ScreenTest, FlightsWithOneCoinOrNoneStillPayThenLoad) {
    struct Case {
        const char* name;
        SceneOptions options;
        double seconds;  // when both have happened
    };
    const Case cases[] = {
        {"one coin: together, payment first", {.coins = 1}, 1.80},
        {"no coin in the list", {.coins = 0}, 0.05},
        {"no coin animator", {.animator = false}, 0.05},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        Boot(c.options);
        const float before = Coins();
        OpenGameOver(true, 40);
        GameOver()->ClaimButton()->Press();
        Seconds(c.seconds);
        const int paid = IndexOf(trace, fmt::format("coins={}", before + 40));
        const int loaded = IndexOf(trace, "LoadLevel(2)");
        ASSERT_GE(paid, 0);
        ASSERT_GE(loaded, 0);
        EXPECT_LT(paid, loaded);
    }
}

TEST_F(ScreenTest, OpenedWithoutAGameOverRequestItStillLetsThePlayerGoOn) {
    Boot();
    KestrumNavigation::Nav::Panel()->ChangePanel("GameOverPanel");
    Step(3);
    GameOverPanel& panel = *GameOver();
    ASSERT_TRUE(panel.GetObject().ActiveSelf());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "instead of a GameOverPanelParams"));
    EXPECT_EQ(panel.EarnedAmountText()->Text(), "+0");
    EXPECT_EQ(panel.ClaimButtonText()->Text(), "Continue");
    panel.ClaimButton()->Press();
    Seconds(2.0);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 2);
}

}  // namespace screens_test
