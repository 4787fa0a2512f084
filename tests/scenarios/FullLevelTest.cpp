#include "tests/scenarios/ScenarioFixture.h"

#include "game/runner/shooting/PlayerBulletController.h"
#include "game/shell/MovingCoinAnimator.h"

namespace scenarios {
namespace {

constexpr int kLevelFrames = 3600;  // a level from its load to the next one's, with room to spare

const std::vector<std::string> kFlow = {"LoadLevel(1)", "Started",          "RunningState",     "EndGameStarted",
                                        "Failed",       "Success",          "Completed(false)", "Completed(true)",
                                        "GameOverPanel", "LoadLevel(2)"};

// Between a level's completion and the next load, the reward (player level x 50) is paid once and
// nothing else: the character stops shooting when its run ends, and so do its creatures.
void ExpectRewardPaidOnce(const std::vector<float>& changes, float reward) {
    EXPECT_EQ(changes, std::vector<float>{reward});
}

// The level flow of one level as the trace must show it, ending the way the run ended.
Trace ExpectedFlow(bool won) {
    return {"LoadLevel(1)",  "Started", "RunningState", "EndGameStarted", won ? "Success" : "Failed",
            fmt::format("Completed({})", won), "GameOverPanel", "LoadLevel(2)"};
}

TEST_F(GameScenario, TheBotPlaysLevelOneFromItsLoadToTheLoadOfLevelTwo) {
    engine::ScopedLogCapture log;
    int wallHits = 0;
    engine::Subscription hits = PlayerBulletController::BulletHitBlock.Subscribe([&](engine::Object&, float) { ++wallHits; });
    Boot();
    ASSERT_TRUE(StepUntil([&] { return Traced("LoadLevel(2)"); }, kLevelFrames)) << ::testing::PrintToString(trace);
    EXPECT_EQ(Problems(log.Sink()), "") << "the shipped data plays without a complaint";
    const bool won = Traced("Success");
    EXPECT_EQ(Filtered(kFlow), ExpectedFlow(won));
    if (!won) {
        // The level-completed report comes with the touch of a standing block, before the screen.
        EXPECT_EQ(Filtered({"analytics.main_menu_loaded", "analytics.gameplay_started", "analytics.level_started(1)",
                            "analytics.level_completed", "Completed(false)"}),
                  (Trace{"analytics.main_menu_loaded", "analytics.gameplay_started", "analytics.level_started(1)",
                         "analytics.level_completed", "Completed(false)", "analytics.main_menu_loaded"}));
    }

    EXPECT_GE(wallHits, 3) << "the attack animation's shots reach the end wall";

    ASSERT_EQ(coinsAtRunStart.size(), 1u);
    ASSERT_EQ(coinsAtRunEnd.size(), 1u);
    ASSERT_EQ(coinsAtCompletion.size(), 1u);
    ASSERT_EQ(coinsAtLoad.size(), 2u);
    EXPECT_GT(coinsAtRunEnd[0], coinsAtRunStart[0]) << "coins collected on the track";
    ExpectRewardPaidOnce(ChangesAfterCompleting(1), 50);
    EXPECT_EQ(store->GetInt(StatKeys::PlayerLevel, -1), 2) << "the raised level is saved at once";

    // Level 2 stands alone, with a fresh character at the start.
    ASSERT_TRUE(StepUntil([&] { return std::count(trace.begin(), trace.end(), "Started") == 2; }, 120));
    world().Step();  // the old level's deferred destruction is long done; let the new one start
    const auto levels = world().FindAll<LevelBehaviour>(true);
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0]->GetObject().Name(), "Level_2");
    ASSERT_TRUE(Player());
    EXPECT_TRUE(Player()->IsActive());
    EXPECT_LT(Player()->GetTransform().Position().z, 1.0f);

    // The best distance went into the record when level 1's end-of-run screen went with it.
    EXPECT_FLOAT_EQ(PlayerData::Instance().HighScore(), won ? 230.0f : std::max(230.0f, furthest));
    Plugins::QorvStats::PlayerStats::SaveDirtyStats();
    EXPECT_FLOAT_EQ(store->GetFloat(StatKeys::HighScore, -1), PlayerData::Instance().HighScore());
    EXPECT_FLOAT_EQ(store->GetFloat(StatKeys::CurrencyAmount, -1), Coins());
}

// A character in the top experience tier breaks through the wall: the win raises the saved
// player tier and captures the final creature.
TEST_F(GameScenario, AStrongCharacterWinsAtTheFinishLineAndTheWinIsSaved) {
    Boot([](engine::PreferencesStore& s) {
        s.SetInt(StatKeys::ExperienceUpgradeLevel, 101);  // starts every run with tier 10's experience
        s.SetFloat(StatKeys::HighScore, 300);
        s.Save();
    });
    ASSERT_TRUE(StepUntil([&] { return Traced("LoadLevel(2)"); }, kLevelFrames)) << ::testing::PrintToString(trace);
    EXPECT_EQ(Filtered(kFlow), ExpectedFlow(true));
    EXPECT_FALSE(Traced("analytics.level_completed")) << "reported only when a block stops the run";
    ExpectRewardPaidOnce(ChangesAfterCompleting(1), 50);

    Plugins::QorvStats::PlayerStats::SaveDirtyStats();
    EXPECT_EQ(store->GetInt(StatKeys::PlayerTier, -1), 1);
    EXPECT_TRUE(store->GetBool(StatKeys::HasCapturedFinalMonster, false));
    EXPECT_EQ(store->GetInt(StatKeys::CapturedFinalMonsterLevel, -1), 50);
    EXPECT_FLOAT_EQ(store->GetFloat(StatKeys::HighScore, -1), 230) << "a win sets the best back to its start";
}

// The game-over screen's coin flight ends, and the next level loads, even when a coin of the
// flight is destroyed on its way; the reward is still paid once.
class CoinGoneInFlight : public GameScenario, public ::testing::WithParamInterface<bool> {};

TEST_P(CoinGoneInFlight, StillPaysOnceAndLoadsTheNextLevel) {
    const bool lastCoin = GetParam();
    Boot();
    MovingCoinAnimator* flight = world().FindFirst<MovingCoinAnimator>();
    ASSERT_TRUE(flight);
    ASSERT_GE(flight->Coins().size(), 2u);
    ASSERT_TRUE(StepUntil([&] { return flight->IsFlying(); }, kLevelFrames)) << ::testing::PrintToString(trace);
    Step();
    ASSERT_FALSE(Traced("LoadLevel(2)"));
    const std::size_t before = coinChanges.size();
    engine::Object* coin = (lastCoin ? flight->Coins().back() : flight->Coins().front()).Get();
    ASSERT_TRUE(coin);
    coin->Destroy();

    engine::ScopedLogCapture log;
    ASSERT_TRUE(StepUntil([&] { return Traced("LoadLevel(2)"); }, 240)) << "the flight never ended";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "destroyed before it arrived"));
    // Paid once, at the first coin that arrived.
    ExpectRewardPaidOnce({coinChanges.begin() + static_cast<long>(before),
                          coinChanges.begin() + static_cast<long>(changesAtLoad.back())},
                         50);
    ASSERT_TRUE(StepUntil([&] { return std::count(trace.begin(), trace.end(), "Started") == 2; }, 120));
}

INSTANTIATE_TEST_SUITE_P(FirstOrLast, CoinGoneInFlight, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "LastCoin" : "FirstCoin"; });

}  // namespace
}  // namespace scenarios
