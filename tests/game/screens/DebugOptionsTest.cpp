/*
 * Runs the debug options as a user of the console would, by command text, and checks the effect on
 * the player data, the saved store and the loaded level. The fixture boots the game first and then
 * adds the DebugOptions component, whose commands last as long as its object.
 */
#include "ScreenFixture.h"

#include "engine/services/DebugConsole.h"
#include "game/shell/DebugOptions.h"

namespace screens_test {

class DebugOptionsTest : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        Boot();
        world().CreateObject("DebugOptions")->AddComponent<DebugOptions>();
    }
    // The handler is static and outlives the test, while the one set below captures a local vector
    // by reference. It must be cleared before another test can call it.
    void TearDown() override {
        DebugOptions::SetAddMonlingHandler(nullptr);
        ScreenTest::TearDown();
    }
    // "Category/Name=value" sets an option and "Category/Name" runs an action; a command that is
    // not there comes back with ok false.
    engine::DebugCommandResult Run(const std::string& command) {
        return world().GetSystem<engine::DebugConsole>().Run(command);
    }
};

TEST_F(DebugOptionsTest, OptionsAreListedByCategoryWithTheirSteps) {
    auto& console = world().GetSystem<engine::DebugConsole>();
    EXPECT_EQ(console.Categories(), (std::vector<std::string>{"Level", "Coin", "Monling", "Utilities"}));
    EXPECT_TRUE(console.Nudge("Coin/coinAmount", +1).ok);
    EXPECT_TRUE(console.Nudge("Level/TargetLevelNo", -1).ok);
    EXPECT_EQ(world().FindFirst<DebugOptions>()->coinAmount(), 10);
    // A nudge may take the target below 1; the limit is applied on loading, not here.
    EXPECT_EQ(world().FindFirst<DebugOptions>()->TargetLevelNo(), -1);
}

TEST_F(DebugOptionsTest, LoadLevelJumpsToTheTargetRaisedToAtLeastOne) {
    struct Case {
        int target;
        int loaded;
    };
    for (const Case c : {Case{5, 5}, Case{0, 1}, Case{-3, 1}}) {
        SCOPED_TRACE(c.target);
        ASSERT_TRUE(Run(fmt::format("Level/TargetLevelNo={}", c.target)).ok);
        ASSERT_TRUE(Run("Level/LoadLevel").ok);
        Step(5);
        EXPECT_EQ(PlayerData::Instance().PlayerLevel(), c.loaded);
        // The default of -1 cannot pass for a saved level, so a missing key fails the check.
        EXPECT_EQ(Store().GetInt(StatKeys::PlayerLevel, -1), c.loaded);
        EXPECT_EQ(world().FindAll<LevelBehaviour>(true).size(), 1u) << "the old level is disposed of";
    }
}

TEST_F(DebugOptionsTest, AddCoinAddsTheAbsoluteAmount) {
    const float before = Coins();
    ASSERT_TRUE(Run("Coin/coinAmount=-30").ok);
    ASSERT_TRUE(Run("Coin/AddCoin").ok);
    EXPECT_EQ(Coins(), before + 30);
}

TEST_F(DebugOptionsTest, AddMonlingGoesToTheCreatureSideOrWarns) {
    // Without a handler the command itself still succeeds; the warning is the sole sign that no
    // creature was added.
    ASSERT_TRUE(Run("Monling/AddMonling").ok);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no creature queue"));
    std::vector<std::pair<int, int>> calls;
    DebugOptions::SetAddMonlingHandler([&](int level, int slot) { calls.emplace_back(level, slot); });
    ASSERT_TRUE(Run("Monling/MonlingLevel=4").ok);
    ASSERT_TRUE(Run("Monling/MonlingIndexToRemove=2").ok);
    ASSERT_TRUE(Run("Monling/AddMonling").ok);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{4, 2}}));
}

TEST_F(DebugOptionsTest, ResetSavedDataPutsTheFirstStartRecordInMemoryAndInTheStoreAtOnce) {
    Step();  // the stat store's first save
    PlayerData::Instance().SetCurrencyAmount(900);
    PlayerData::Instance().SetPlayerLevel(4);
    PlayerData::Instance().SetIncomeUpgradeLevel(3);
    // This key belongs to no stat, so overwriting the known stats would leave it behind; the reset
    // has to empty the store and then write the stats again.
    Store().SetInt("LeftByAnOlderBuild", 1);
    ASSERT_TRUE(Run("Utilities/ResetSavedData").ok);
    EXPECT_FALSE(Store().HasUnsavedChanges()) << "committed at once";
    EXPECT_FALSE(Store().HasKey("LeftByAnOlderBuild"));
    for (const auto& [key, stat] : PlayerData::Stats) {
        EXPECT_TRUE(Store().HasKey(key)) << key;
        EXPECT_FALSE(stat->IsDirty()) << key;
    }
    EXPECT_EQ(Coins(), 50.0f);
    EXPECT_EQ(Store().GetFloat(StatKeys::CurrencyAmount, -1), 50.0f);
    EXPECT_EQ(Store().GetInt(StatKeys::GemAmount, -1), 100);
    EXPECT_EQ(Store().GetInt(StatKeys::IncomeUpgradeLevel, -1), 1);
    EXPECT_EQ(Store().GetInt(StatKeys::PlayerLevel, -1), 1);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1);
}

TEST_F(DebugOptionsTest, OptionsGoAwayWithTheirObject) {
    world().FindFirst<DebugOptions>()->GetObject().Destroy();
    Step();
    // The command must be gone from the console too, or it would call into a destroyed component.
    EXPECT_FALSE(Run("Coin/AddCoin").ok);
}

}  // namespace screens_test
