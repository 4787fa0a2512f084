/*
 * Exercises the upgrade controller and its ladders without any UI. A purchase finds a ladder by
 * name, charges the price of the next stage, announces the new coefficient through a static event
 * and then saves the level in PlayerData. Saved levels travel the other way, into the ladders, on
 * the first frame or through SetupUpgrades(). The remaining tests cover player tiers, work without
 * a stat store, and loading ladders from scene text.
 */
#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "ProgressionFixture.h"

namespace progression_test {
namespace {

// Starts with a controller that has no ladders; tests assign their own list. Those that never call
// Step() or SetupUpgrades() keep the levels given to the ladders.
class UpgradesTest : public ProgressionTest {
protected:
    void SetUp() override {
        ProgressionTest::SetUp();
        controller = &MakeUpgrades({});
    }
    // Owned by the world, so it is valid only until TearDown shuts that down.
    UpgradeController* controller = nullptr;

    // Five stages: prices 0, 10, 20, 30, 40 and coefficients 1 to 5.
    static UpgradableFeature FiveStages(EFeature name, int level = 1) {
        // The coefficient equals the level, which lets tests compare the two directly. The price
        // asked at level n is 10 * n up to level 4: at level 3 the fourth stage costs 30.
        return Ladder(name, {{0, 1}, {10, 2}, {20, 3}, {30, 4}, {40, 5}}, level);
    }
};

// One row of the purchase table; the text in what labels a failing row.
struct PurchaseCase {
    const char* what;
    int level;
    float coins;
    bool bought;
    float coinsAfter;
    int levelAfter;
};

TEST_F(UpgradesTest, PurchasesChargeTheNextStageAndSaveTheNewLevel) {
    const std::vector<PurchaseCase> cases = {
        {"first purchase", 1, 25, true, 15, 2},
        {"exact coins", 3, 30, true, 0, 4},
        {"one coin short", 3, 29, false, 29, 3},
        {"maxed out", 5, 1000, false, 1000, 5},
    };
    // One controller serves every row, so level, coins and ladder are all set afresh each time.
    for (const auto& c : cases) {
        Data().SetIncomeUpgradeLevel(c.level);
        Data().SetCurrencyAmount(c.coins);
        UpgradeController& upgrades = *controller;
        upgrades.upgradableFeaturesList = {FiveStages(EFeature::Income)};
        // FiveStages() starts at level 1; this call replaces that with the row's saved level.
        upgrades.SetupUpgrades();
        std::vector<float> announced;
        // Declared after the vector it writes to, so the token is destroyed first at the end of
        // each row.
        auto token = UpgradeController::IncomeUpgraded.Subscribe([&](float coef) { announced.push_back(coef); });

        EXPECT_EQ(upgrades.InvokeTryUpgrade(EFeature::Income), c.bought) << c.what;
        EXPECT_EQ(Data().CurrencyAmount(), c.coinsAfter) << c.what;
        EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::Income), c.levelAfter) << c.what;
        EXPECT_EQ(Data().IncomeUpgradeLevel(), c.levelAfter) << c.what;
        EXPECT_EQ(upgrades.GetCurrentCoef(EFeature::Income), static_cast<float>(c.levelAfter)) << c.what;
        // A purchase announces exactly once, with the new coefficient; a refused one announces
        // nothing.
        EXPECT_EQ(announced, c.bought ? std::vector<float>{static_cast<float>(c.levelAfter)} : std::vector<float>{})
            << c.what;
    }
}

// Listeners that read PlayerData during the event still see the old level, so they must rely on
// the coefficient they are handed. The trace records both: the new coefficient 2 beside the saved
// level 1.
TEST_F(UpgradesTest, EachUpgradeAnnouncesBeforeItsLevelIsStored) {
    Data().SetCurrencyAmount(1000);
    UpgradeController& upgrades = *controller;
    for (EFeature f : {EFeature::Income, EFeature::Experience, EFeature::VimbleUpgrade, EFeature::AttackSpeed})
        upgrades.upgradableFeaturesList.push_back(FiveStages(f));
    std::vector<std::string> trace;
    std::vector<engine::Subscription> tokens;
    auto record = [&](engine::Event<float>& event, std::string name, int (PlayerData::*saved)() const) {
        // The name and getter are captured by value because they are parameters that end with
        // record(). The trace is captured by reference and outlives the tokens, which are declared
        // after it.
        tokens.push_back(event.Subscribe([&trace, name, saved](float coef) {
            trace.push_back(fmt::format("{0}({1}) saved {2}", name, coef, (Data().*saved)()));
        }));
    };
    record(UpgradeController::IncomeUpgraded, "Income", &PlayerData::IncomeUpgradeLevel);
    record(UpgradeController::ExperienceUpgraded, "Experience", &PlayerData::ExperienceUpgradeLevel);
    record(UpgradeController::VimbleUpgraded, "Vimble", &PlayerData::VimbleUpgradeLevel);
    record(UpgradeController::AttackSpeedUpgraded, "AttackSpeed", &PlayerData::AttackSpeedUpgradeLevel);

    // Buys in the reverse of list order, so the ladders have to be matched by name and not by
    // position. Four purchases at 10 coins take 1000 down to 960.
    for (EFeature f : {EFeature::AttackSpeed, EFeature::VimbleUpgrade, EFeature::Experience, EFeature::Income})
        ASSERT_TRUE(upgrades.InvokeTryUpgrade(f));
    EXPECT_EQ(trace, (std::vector<std::string>{"AttackSpeed(2) saved 1", "Vimble(2) saved 1", "Experience(2) saved 1",
                                               "Income(2) saved 1"}));
    EXPECT_EQ(Data().AttackSpeedUpgradeLevel(), 2);
    EXPECT_EQ(Data().VimbleUpgradeLevel(), 2);
    EXPECT_EQ(Data().ExperienceUpgradeLevel(), 2);
    EXPECT_EQ(Data().CurrencyAmount(), 960);
}

// The event fires after the coins are taken but before the level is saved, so an exception
// escaping from a listener would cost the player the level. It is logged instead, and the purchase
// carries on and returns true.
TEST_F(UpgradesTest, AFailingListenerDoesNotLoseThePaidLevel) {
    Data().SetCurrencyAmount(10);
    UpgradeController& upgrades = *controller;
    upgrades.upgradableFeaturesList = {FiveStages(EFeature::VimbleUpgrade)};
    auto token = UpgradeController::VimbleUpgraded.Subscribe([](float) { throw std::runtime_error("listener broke"); });
    engine::ScopedLogCapture log;
    EXPECT_TRUE(upgrades.InvokeTryUpgrade(EFeature::VimbleUpgrade));
    EXPECT_EQ(Data().CurrencyAmount(), 0);
    EXPECT_EQ(Data().VimbleUpgradeLevel(), 2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "listener broke"));
}

TEST_F(UpgradesTest, APurchaseFallsThroughToTheNextLadderOfTheSameName) {
    Data().SetCurrencyAmount(100);
    UpgradeController& upgrades = *controller;
    // The first ladder has a single stage, so it is maxed out at level 1 and the purchase moves on
    // to the second, which charges 10.
    upgrades.upgradableFeaturesList = {Ladder(EFeature::AttackSpeed, {{0, 1}}), FiveStages(EFeature::AttackSpeed)};
    // Queries read the first ladder only.
    EXPECT_TRUE(upgrades.IsFeatureMaxedOut(EFeature::AttackSpeed));
    EXPECT_TRUE(upgrades.InvokeTryUpgrade(EFeature::AttackSpeed));
    EXPECT_EQ(upgrades.upgradableFeaturesList[1].GetUpgradeLevel(), 2);
    // The query still reports the first ladder's level 1 while the saved level is already 2, so
    // the two can differ when a name appears twice.
    EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::AttackSpeed), 1);
    EXPECT_EQ(Data().AttackSpeedUpgradeLevel(), 2);
    EXPECT_EQ(Data().CurrencyAmount(), 90);
}

// CanAfford() answers true for a name without a ladder although buying it fails, so a true answer
// alone does not promise a purchase. The numeric queries give 0 and the ladder lookup gives null.
TEST_F(UpgradesTest, ANameNoLadderCarriesAnswersTheDefaults) {
    Data().SetCurrencyAmount(100);
    UpgradeController& upgrades = *controller;
    upgrades.upgradableFeaturesList = {FiveStages(EFeature::Income)};
    EXPECT_TRUE(upgrades.CanAfford(EFeature::Experience));
    EXPECT_FALSE(upgrades.IsFeatureMaxedOut(EFeature::Experience));
    EXPECT_FALSE(upgrades.InvokeTryUpgrade(EFeature::Experience));
    EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::Experience), 0);
    EXPECT_EQ(upgrades.GetPrice(EFeature::Experience), 0);
    EXPECT_EQ(upgrades.GetCurrentCoef(EFeature::Experience), 0);
    EXPECT_EQ(upgrades.GetSpesificLevelCoef(EFeature::Experience, 2), 0);
    EXPECT_EQ(upgrades.GetUpgradableFeature(EFeature::Experience), nullptr);
    EXPECT_EQ(Data().CurrencyAmount(), 100);
}

TEST_F(UpgradesTest, CoefficientsOfAnyLevelStayOnTheLadder) {
    const UpgradableFeature ladder = FiveStages(EFeature::Income);
    // Levels past the end take the last coefficient, and zero or negative levels take the first.
    // The int limits are included because level arithmetic such as subtracting 1 from the minimum
    // would overflow.
    const std::vector<std::pair<int, float>> cases = {
        {1, 1}, {3, 3}, {5, 5}, {6, 5}, {1000, 5}, {std::numeric_limits<int>::max(), 5}, {0, 1}, {-3, 1},
        {std::numeric_limits<int>::min(), 1}};
    for (auto [level, coef] : cases) EXPECT_EQ(ladder.GetSpesificLevelCoef(level), coef) << level;
    // With no stages there is nothing to clamp to, so the answer is 0.
    EXPECT_EQ(Ladder(EFeature::Income, {}).GetSpesificLevelCoef(1), 0);
    // A saved level beyond a shortened ladder: maxed out, with the last coefficient and no price.
    const UpgradableFeature beyond = FiveStages(EFeature::Income, 9);
    EXPECT_TRUE(beyond.IsMaxedOut());
    EXPECT_EQ(beyond.GetCoef(), 5);
    EXPECT_EQ(beyond.GetPrice(), 0);
}

// Saved levels win over those in the ladders, even when nothing was saved: experience goes from 2
// to the saved 4, while attack speed drops from 3 to 1 and income from 2 to 1, the level an
// unsaved upgrade reads as.
TEST_F(UpgradesTest, SavedLevelsAreTakenOnTheFirstFrame) {
    Data().SetExperienceUpgradeLevel(4);
    auto& upgrades = *controller;
    upgrades.upgradableFeaturesList = {FiveStages(EFeature::Experience, 2), FiveStages(EFeature::AttackSpeed, 3),
                                       FiveStages(EFeature::Income, 2)};
    EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::Experience), 2);  // the scene's level until then
    world.Step();
    EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::Experience), 4);
    EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::AttackSpeed), 1);
    EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::Income), 1);
}

// The tier starts at 0 and stops at 2 under the controller's default cap, however many wins
// follow.
TEST_F(UpgradesTest, PlayerTierRisesPerWinUpToItsCap) {
    UpgradeController& upgrades = *controller;
    std::vector<int> tiers;
    for (int win = 0; win < 4; ++win) {
        upgrades.UpgradePlayerTier();
        tiers.push_back(Data().PlayerTier());
    }
    EXPECT_EQ(tiers, (std::vector<int>{1, 2, 2, 2}));
}

// Uses the base fixture directly because each case loads its own controller, with its own cap,
// into a separate world.
class PlayerTierCapTest : public ProgressionTest {};

TEST_F(PlayerTierCapTest, ExtremeCapsNeitherOverflowNorGoNegative) {
    // The cap is exclusive: the highest tier is the cap minus 1, and never below 0. A cap of 1
    // therefore holds the tier at 0, while a cap of 5 allows up to 4, so three wins reach 3. The
    // minimum int would overflow if 1 were simply subtracted.
    const std::vector<std::pair<int, int>> cases = {{0, 0}, {std::numeric_limits<int>::min(), 0}, {1, 0}, {5, 3}};
    for (auto [cap, afterThreeWins] : cases) {
        // PlayerData is shared by all the cases, so the tier reached in the previous one has to be
        // cleared.
        Data().SetPlayerTier(0);
        engine::World other;
        ASSERT_TRUE(engine::SceneLoader::LoadText(
            other, fmt::format(R"({{"objects": [{{"name": "U", "components": [{{"type": "UpgradeController",
                "fields": {{"_maxPlayerTier": {0}}}}}]}}]}})", cap), "Cap.json"));
        auto* upgrades = other.FindFirst<UpgradeController>();
        ASSERT_NE(upgrades, nullptr);
        for (int win = 0; win < 3; ++win) upgrades->UpgradePlayerTier();
        EXPECT_EQ(Data().PlayerTier(), afterThreeWins) << cap;
    }
}

TEST_F(UpgradesTest, WithoutTheStatStoreNothingIsBoughtOrThrown) {
    // Undoes the initialisation from SetUp, so the calls below find no store to read from or write
    // to.
    Plugins::QorvStats::PlayerStats::ResetForTests();
    UpgradeController& upgrades = *controller;
    upgrades.upgradableFeaturesList = {FiveStages(EFeature::Income)};
    engine::ScopedLogCapture log;
    upgrades.SetupUpgrades();
    EXPECT_FALSE(upgrades.InvokeTryUpgrade(EFeature::Income));
    // Without a store even an existing ladder counts as unaffordable, unlike a name that has no
    // ladder, which counts as affordable.
    EXPECT_FALSE(upgrades.CanAfford(EFeature::Income));
    upgrades.UpgradePlayerTier();
    EXPECT_EQ(upgrades.GetUpgradeLevel(EFeature::Income), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "the stat store is not initialised"));
}

TEST_F(UpgradesTest, LaddersLoadFromSceneDataAndBadStagesNameTheField) {
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, R"({"objects": [{"name": "Upgrades", "components": [
        {"type": "UpgradeController", "fields": {"_maxPlayerTier": 5, "upgradableFeaturesList": [
          {"featureName": "VimbleUpgrade", "_upgradeLevel": 2,
           "featureStages": [{"price": 0, "coef": 1.5}, {"price": 25, "coef": 2.5}, {"price": 50, "coef": 4}]}]}}]}]})",
                                              "Upgrades.json"));
    // The fixture's own controller is in this world too; the checks below hold for the loaded one,
    // which is what instance() returns here.
    auto* upgrades = UpgradeController::instance();
    ASSERT_NE(upgrades, nullptr);
    EXPECT_EQ(upgrades->MaxPlayerTier(), 5);
    // No frame has run, so the scene's level 2 still stands: the price is the third stage's 50 and
    // the coefficient the second stage's 2.5.
    EXPECT_EQ(upgrades->GetPrice(EFeature::VimbleUpgrade), 50);
    EXPECT_EQ(upgrades->GetCurrentCoef(EFeature::VimbleUpgrade), 2.5f);

    // Each pair is a faulty stage and the text the error has to contain: first a negative price,
    // then a string where a number belongs.
    const std::vector<std::pair<std::string, std::string>> bad = {
        {R"({"price": -5, "coef": 1})", "price: must not be negative"},
        {R"({"price": 5, "coef": "x"})", "coef"},
    };
    for (const auto& [stage, message] : bad) {
        engine::World other;
        engine::ScopedLogCapture log;
        EXPECT_FALSE(engine::SceneLoader::LoadText(
            other,
            fmt::format(R"({{"objects": [{{"name": "U", "components": [{{"type": "UpgradeController", "fields":
                {{"upgradableFeaturesList": [{{"featureName": "Income", "featureStages": [{0}]}}]}}}}]}}]}})",
                        stage),
            "BadUpgrades.json"));
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "BadUpgrades.json")) << stage;
        // The path counts from zero, so this points at the first stage of the first ladder and
        // lets a scene author find the bad entry.
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "/upgradableFeaturesList/0/featureStages/0")) << stage;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, message)) << stage;
    }
}

}  // namespace
}  // namespace progression_test
