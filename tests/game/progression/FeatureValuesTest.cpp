/*
 * Tests the values that upgrades, tiers and gates give to a run, first the attack speed
 * calculation alone and then the controller that feeds all features. The controller takes the
 * saved upgrade levels at level start, and afterwards reacts to purchases and tier changes through
 * events. Values gained during a run are temporary and disappear at the next start. The scene is
 * built from JSON with small ladders, so each expected number can be traced to one stage or one
 * tier's stats.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/progression/AttackSpeedFeature.h"
#include "ProgressionFixture.h"

namespace progression_test {
namespace {

struct SpeedCase {
    float base;
    float gateCoef;
    float tierFactor;
    float player;
    float creatures;
};

TEST(AttackSpeedFeatureTest, ResultsAreClampedToZeroAndTheMaximum) {
    // The gate value is a percentage added to the base: 2 and 100 give 2 + 1 = 3 for the
    // creatures, and 3 * 1.5 = 4.5 for the player. In the first case 1 - 2 is negative and becomes
    // 0. In the third, 150 * 2 = 300 is cut to 200.
    const std::vector<SpeedCase> cases = {
        {1, -200, 1, 0, 0},     // base + collected below 0
        {250, 0, 1, 200, 200},  // above the maximum
        {150, 0, 2, 200, 150},  // the tier factor applies to the character only, capped after it
        {2, 100, 1.5f, 4.5f, 3},
    };
    for (const auto& c : cases) {
        AttackSpeedFeature f;
        f.SetAttackSpeedFromUpgradeLevel(c.base);
        f.SetPlayerBaseAttackSpeedMultiplier(c.tierFactor);
        f.OnEnterGate(c.gateCoef);
        EXPECT_FLOAT_EQ(f.PlayerAttackSpeedMultiplier(), c.player) << c.base << " " << c.gateCoef;
        EXPECT_FLOAT_EQ(f.MonlingAttackSpeedMultiplier(), c.creatures) << c.base << " " << c.gateCoef;
    }
}

TEST(AttackSpeedFeatureTest, ResetKeepsTheResultsUntilTheNextRecalculation) {
    AttackSpeedFeature f;
    int changed = 0;
    auto token = f.AttackSpeedChanged.Subscribe([&] { ++changed; });
    f.SetAttackSpeedFromUpgradeLevel(1);
    f.OnEnterGate(50);
    ASSERT_FLOAT_EQ(f.MonlingAttackSpeedMultiplier(), 1.5f);
    // Setting the base and entering the gate each recalculate and announce once.
    ASSERT_EQ(changed, 2);
    f.Reset();
    // Reset clears the inputs without recalculating or announcing, so readers keep getting 1.5
    // until something triggers the calculation. The 0.5 from the gate is gone only then.
    EXPECT_FLOAT_EQ(f.MonlingAttackSpeedMultiplier(), 1.5f);
    EXPECT_EQ(changed, 2);
    f.CalculateAttackSpeedMultiplier();
    EXPECT_FLOAT_EQ(f.MonlingAttackSpeedMultiplier(), 1.0f);
}

// The controllers as a designer writes them: four ladders and three tier stats.
class FeatureControllerTest : public ProgressionTest {
protected:
    void SetUp() override {
        // The base fixture is prepared first, then the stats files are written, because the scene
        // loaded below refers to them by name.
        ProgressionTest::SetUp();
        _data.WriteTierStats("Tier1", 1, 1);
        _data.WriteTierStats("Tier2", 2, 5);
        _data.WriteTierStats("Tier3", 0.5f, 9);
        // The experience ladder has 11 stages: tier 2 at stage 5 (500), tier 3 at stage 10 (1000).
        std::string experience;
        // Stage i costs 10 * (i + 1) and gives 100 * i experience. Doubled braces are how fmt
        // writes a literal brace, here and in the scene text, where {0} is replaced by this
        // ladder.
        for (int i = 0; i < 11; ++i)
            experience += fmt::format("{0}{{\"price\": {1}, \"coef\": {2}}}", i ? ", " : "", 10 * (i + 1), 100 * i);
        const std::string scene = fmt::format(R"({{"objects": [
  {{"name": "Features", "components": [{{"type": "FeatureController",
     "fields": {{"_tierStatsList": {{"tierStatsList": ["Tier1", "Tier2", "Tier3"]}}}}}}]}},
  {{"name": "Upgrades", "components": [{{"type": "UpgradeController", "fields": {{"upgradableFeaturesList": [
    {{"featureName": "Income", "featureStages": [{{"price": 0, "coef": 1}}, {{"price": 10, "coef": 2}}, {{"price": 20, "coef": 3}}]}},
    {{"featureName": "Experience", "featureStages": [{0}]}},
    {{"featureName": "VimbleUpgrade", "featureStages": [{{"price": 0, "coef": 0}}, {{"price": 10, "coef": 0.5}}]}},
    {{"featureName": "AttackSpeed", "featureStages": [{{"price": 0, "coef": 1}}, {{"price": 10, "coef": 1.5}}, {{"price": 10, "coef": 3}}]}}
  ]}}}}]}}
]}})",
                                              experience);
        ASSERT_TRUE(engine::SceneLoader::LoadText(world, scene, "FeatureScene.json"));
        features = FeatureController::instance();
        ASSERT_NE(features, nullptr);
        // Loading alone must have initialized the controller, since no frame has run yet.
        ASSERT_TRUE(features->IsInitialized());
    }

    // Called by the tests after level start, so the events of the start itself stay out of the
    // trace. These handlers run after the controller's own, which are already subscribed.
    void Record() {
        _tokens.push_back(ExperienceFeature::ExperienceChanged.Subscribe([this] { trace.push_back("ExperienceChanged"); }));
        _tokens.push_back(ExperienceFeature::TierChanged.Subscribe([this] { trace.push_back("TierChanged"); }));
        _tokens.push_back(FeatureController::Upgraded.Subscribe([this] { trace.push_back("Upgraded"); }));
        _tokens.push_back(FeatureController::AttackSpeedChanged.Subscribe([this] { trace.push_back("AttackSpeedChanged"); }));
    }

    struct Values {
        float income, experience, range, vimble, power, player, creatures;
        int tier;
        // The defaulted comparison covers every field, so a single check also catches a value that
        // should not have moved.
        bool operator==(const Values&) const = default;
    };
    Values Read() const {
        // The values are matched to the struct by position; a new field has to be added at the
        // same place in both.
        return {features->CurrencyFeature()->Income(),
                features->ExperienceFeature()->Experience(),
                features->RangeFeature()->AttackRange(),
                features->VimbleFeature()->AttackDamage(),
                features->AttackPowerFeature()->AttackPower(),
                features->AttackSpeedFeature()->PlayerAttackSpeedMultiplier(),
                features->AttackSpeedFeature()->MonlingAttackSpeedMultiplier(),
                features->ExperienceFeature()->Tier()};
    }

    FeatureController* features = nullptr;
    std::vector<std::string> trace;

private:
    TempData _data;
    std::vector<engine::Subscription> _tokens;
};

TEST_F(FeatureControllerTest, LevelStartResetsEveryFeatureFromTheSavedUpgrades) {
    // Saved levels count from 1, so income level 2 picks the second stage with coef 2, and attack
    // speed level 3 the third with coef 3.
    Data().SetIncomeUpgradeLevel(2);
    Data().SetExperienceUpgradeLevel(7);  // coef 600: tier 2
    Data().SetVimbleUpgradeLevel(2);
    Data().SetAttackSpeedUpgradeLevel(3);
    world.Step();  // the upgrades read the saved levels
    // Reading the saved levels is not enough to apply them: until the level starts the features
    // keep their initial values.
    EXPECT_EQ(Read(), (Values{0, 0, 0, 0, 1, 1, 1, 1}));

    LevelBehaviour::Started.Raise();
    // 600 experience is past the 500 of tier 2, whose stats give attack power 5 and a speed factor
    // of 2. That factor doubles the player's speed to 6, while the creatures stay at 3.
    const Values started{2, 600, 20, 2.0f, 5, 3 * 2.0f, 3, 2};
    EXPECT_EQ(Read(), started);

    // What the run gains is gone at the next start.
    features->ExperienceFeature()->ChangeExperience(500);
    features->RangeFeature()->ChangeRange(100);
    features->AttackSpeedFeature()->OnEnterGate(100);
    features->VimbleFeature()->ChangeAttackPower(3);
    // 1100 meets tier 3's 1000, which the short table also asks of tiers 4 to 10.
    ASSERT_EQ(features->ExperienceFeature()->Tier(), 10);
    ASSERT_EQ(features->AttackPowerFeature()->AttackPower(), 9);
    LevelBehaviour::Started.Raise();
    // Experience, range, gate bonus and damage are all back, and so are the tier and its stats,
    // which follow from the experience.
    EXPECT_EQ(Read(), started);
}

TEST_F(FeatureControllerTest, BuyingExperienceReplacesItAndAppliesTheNewTierStats) {
    Data().SetExperienceUpgradeLevel(5);  // coef 400, next stage 500 reaches tier 2
    Data().SetCurrencyAmount(1000);
    world.Step();
    LevelBehaviour::Started.Raise();
    // 400 plus 50 is still below 500, so the run stays in tier 1 and the purchase is what changes
    // it.
    features->ExperienceFeature()->ChangeExperience(50);
    ASSERT_EQ(features->ExperienceFeature()->Tier(), 1);
    Record();
    ASSERT_TRUE(UpgradeController::instance()->InvokeTryUpgrade(EFeature::Experience));
    // The bought stage's 500 replaces the 450 of the run. Were it added, the result would be 950,
    // which is also tier 2, so the exact amount has to be checked.
    EXPECT_EQ(features->ExperienceFeature()->Experience(), 500);
    EXPECT_EQ(features->ExperienceFeature()->Tier(), 2);
    EXPECT_EQ(features->AttackPowerFeature()->AttackPower(), 5);
    // The controller's tier handler (subscribed first) recalculates the attack speed.
    EXPECT_EQ(trace, (std::vector<std::string>{"AttackSpeedChanged", "TierChanged", "ExperienceChanged", "Upgraded"}));
}

TEST_F(FeatureControllerTest, OtherPurchasesApplyTheirCoefficientThenAnnounce) {
    // Enough for all three purchases, whose next stages cost 10 each.
    Data().SetCurrencyAmount(100);
    world.Step();
    LevelBehaviour::Started.Raise();
    Record();
    auto* upgrades = UpgradeController::instance();
    ASSERT_TRUE(upgrades->InvokeTryUpgrade(EFeature::Income));
    ASSERT_TRUE(upgrades->InvokeTryUpgrade(EFeature::VimbleUpgrade));
    ASSERT_TRUE(upgrades->InvokeTryUpgrade(EFeature::AttackSpeed));
    EXPECT_EQ(features->CurrencyFeature()->Income(), 2);
    EXPECT_EQ(features->VimbleFeature()->AttackDamage(), 2.0f);
    // Tier 1 applies here, and the second stage's coef of 1.5 becomes the creatures' speed
    // directly.
    EXPECT_EQ(features->AttackSpeedFeature()->MonlingAttackSpeedMultiplier(), 1.5f);
    // Upgraded closes each purchase, so its listeners already read the new value. Attack speed
    // also raises its own event before that.
    EXPECT_EQ(trace, (std::vector<std::string>{"Upgraded", "Upgraded", "AttackSpeedChanged", "Upgraded"}));
}

TEST_F(FeatureControllerTest, ADisabledControllerNoLongerFollowsTheEvents) {
    world.Step();
    features->SetEnabled(false);
    LevelBehaviour::Started.Raise();
    // Raised directly, without a purchase. A controller still listening would set the income to 7,
    // and the start above would have set the range to 20.
    UpgradeController::IncomeUpgraded.Raise(7);
    EXPECT_EQ(features->RangeFeature()->AttackRange(), 0);
    EXPECT_EQ(features->CurrencyFeature()->Income(), 0);
}

TEST_F(FeatureControllerTest, MissingTierStatsLeaveTheValuesAndWarn) {
    world.Step();
    engine::ScopedLogCapture log;
    // Stats that were already loaded would hide the change of folder, so the cache is emptied
    // before the level starts.
    engine::Assets::ClearCache();
    engine::DataFolder::Set(std::filesystem::temp_directory_path() / "monling-progression-none");
    LevelBehaviour::Started.Raise();
    EXPECT_EQ(features->AttackPowerFeature()->AttackPower(), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no tier stats for tier 1"));
}

}  // namespace
}  // namespace progression_test
