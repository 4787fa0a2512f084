/*
 * Covers the way from a ladder of upgrade stages to tier requirements, from experience to a tier,
 * and from a tier to its stats. The requirements are built from chosen stages of the ladder, and
 * the experience feature reads them whenever its amount changes. Tiers outside a table or list
 * fall back to its nearest end instead of failing. The ladder rises by 20 per stage, so a wrong
 * stage shows up as a wrong number.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "game/progression/ExperienceFeature.h"
#include "game/progression/ExperienceRequirements.h"
#include "ProgressionFixture.h"

namespace progression_test {
namespace {

// Stage i holds 100 + 20 i, so every requirement names the stage it came from.
std::vector<float> RisingStages(int count) {
    std::vector<float> out;
    for (int i = 0; i < count; ++i) out.push_back(100.0f + 20.0f * static_cast<float>(i));
    return out;
}
// Same formula as the ladder above, so Stage(5) is 200 and Stage(20) is 500. These whole numbers
// are exact in a float, which allows comparison without a tolerance.
float Stage(int index) { return 100.0f + 20.0f * static_cast<float>(index); }

struct TableCase {
    int stages;
    // The first entry belongs to tier 2, because tier 1 does not depend on the ladder's length.
    std::vector<int> stageOfTier;  // stage index per tier from 2 on
};

TEST(ExperienceRequirementsTest, TiersComeFromEveryFifthThenEveryTenthStageAndStage100) {
    // The counts sit on both sides of each step. Five stages end at index 4 and give no second
    // tier, while six include index 5 and do. Likewise 30 stages stop short of index 30, and 101
    // are needed for index 100.
    const std::vector<TableCase> cases = {
        {0, {}},
        {5, {}},
        {6, {5}},
        {11, {5, 10}},
        {21, {5, 10, 15, 20}},
        {30, {5, 10, 15, 20}},
        {31, {5, 10, 15, 20, 30}},
        {61, {5, 10, 15, 20, 30, 40, 50, 60}},
        {100, {5, 10, 15, 20, 30, 40, 50, 60}},
        {101, {5, 10, 15, 20, 30, 40, 50, 60, 100}},
        {250, {5, 10, 15, 20, 30, 40, 50, 60, 100}},
    };
    for (const auto& c : cases) {
        ExperienceRequirements req;
        req.Build(RisingStages(c.stages));
        // The extra entry is tier 1, which requires 100 even when the ladder is empty.
        ASSERT_EQ(req.tierXpRequirements.size(), c.stageOfTier.size() + 1) << c.stages << " stages";
        EXPECT_EQ(req.GetRequiredXPForTier(1), 100.0f) << c.stages;
        for (std::size_t i = 0; i < c.stageOfTier.size(); ++i)
            EXPECT_EQ(req.GetRequiredXPForTier(static_cast<int>(i) + 2), Stage(c.stageOfTier[i]))
                << c.stages << " stages, tier " << i + 2;
    }
}

TEST(ExperienceRequirementsTest, TiersOutsideTheTableReadItsEnds) {
    ExperienceRequirements req;
    EXPECT_EQ(req.GetRequiredXPForTier(3), 100.0f);  // not built yet
    req.Build(RisingStages(11));
    // Eleven stages give three entries, 100, 200 and 300. Tier 4 and anything higher reads the
    // last one, tier 0 and lower the first.
    EXPECT_EQ(req.GetRequiredXPForTier(4), Stage(10));
    EXPECT_EQ(req.GetRequiredXPForTier(std::numeric_limits<int>::max()), Stage(10));
    EXPECT_EQ(req.GetRequiredXPForTier(0), 100.0f);
    EXPECT_EQ(req.GetRequiredXPForTier(std::numeric_limits<int>::min()), 100.0f);
    // Levels count from 1, so level 3 reads index 2, which is 140. Unlike tiers, levels outside
    // the ladder give 0 and are not moved to the nearest end.
    EXPECT_EQ(req.GetRequieredXPForSpesificLevel(3), Stage(2));
    EXPECT_EQ(req.GetRequieredXPForSpesificLevel(0), 0.0f);
    EXPECT_EQ(req.GetRequieredXPForSpesificLevel(12), 0.0f);
}

class ExperienceFeatureTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The events are static and shared between tests, so old subscribers go first; clearing
        // after subscribing would remove the recorders too.
        engine::detail::EventBase::ClearAll();
        // The tier is read while the event is being raised, so the entry also proves that the new
        // value is already set by then.
        _tokens.push_back(ExperienceFeature::TierChanged.Subscribe([this] { trace.push_back("tier " + std::to_string(xp.Tier())); }));
        _tokens.push_back(ExperienceFeature::ExperienceChanged.Subscribe([this] { trace.push_back("experience"); }));
    }
    void TearDown() override {
        _tokens.clear();
        engine::detail::EventBase::ClearAll();
    }
    void Build(int stages) { req.Build(RisingStages(stages)); }

    // Must be declared before xp, which is constructed from it. Build fills it later, and xp sees
    // the result because it works on this same object.
    ExperienceRequirements req;
    ExperienceFeature xp{req};
    std::vector<std::string> trace;

private:
    std::vector<engine::Subscription> _tokens;
};

TEST_F(ExperienceFeatureTest, ExactRequirementReachesTheTierAndTierChangedComesFirst) {
    Build(250);
    xp.SetExperience(Stage(5) - 0.01f);
    EXPECT_EQ(xp.Tier(), 1);
    trace.clear();
    // 199.99 plus 0.01 rounds back to exactly 200 in float, so this tests that meeting a
    // requirement is enough.
    xp.ChangeExperience(0.01f);
    EXPECT_EQ(xp.Experience(), Stage(5));
    EXPECT_EQ(xp.Tier(), 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"tier 2", "experience"}));
    trace.clear();
    // A change of zero is still announced, but without a tier event.
    xp.ChangeExperience(0);
    EXPECT_EQ(trace, (std::vector<std::string>{"experience"}));
    EXPECT_FALSE(xp.HasTierChanged());
}

TEST_F(ExperienceFeatureTest, FallingExperienceDropsTiersButNeverBelowTheFirstRequirement) {
    Build(250);
    xp.SetExperience(Stage(20));
    ASSERT_EQ(xp.Tier(), 5);
    trace.clear();
    // Takes off 260 and leaves 240, between the 200 of tier 2 and the 300 of tier 3. Three tiers
    // are lost in one change, with a single tier event.
    xp.ChangeExperience(-(Stage(20) - Stage(7)));  // between tier 2 and tier 3
    EXPECT_EQ(xp.Tier(), 2);
    EXPECT_EQ(trace, (std::vector<std::string>{"tier 2", "experience"}));

    xp.SetExperience(Stage(20));
    trace.clear();
    // 40 is less than the 100 that tier 1 asks for, so no tier matches and the previous one stays.
    xp.SetExperience(40);
    EXPECT_EQ(xp.Tier(), 5);
    EXPECT_EQ(trace, (std::vector<std::string>{"experience"}));
}

TEST_F(ExperienceFeatureTest, AShortTableJumpsStraightToTheLastTier) {
    Build(30);  // five entries: tiers 6 to 10 require what tier 5 does
    // 500 meets tier 5, and with it the equal requirements up to tier 10, so the highest one is
    // taken.
    xp.SetExperience(Stage(20));
    EXPECT_EQ(xp.Tier(), 10);
    EXPECT_EQ(xp.GetNextYearExperience(), Stage(20));
    Build(250);
    xp.SetExperience(Stage(100));
    EXPECT_EQ(xp.Tier(), 10);
    // At the last tier there is no further requirement, so the tier's own one is returned.
    EXPECT_EQ(xp.GetNextYearExperience(), Stage(100));
    EXPECT_EQ(xp.GetExperienceOfTier(9), Stage(60));
}

TEST_F(ExperienceFeatureTest, NonFiniteChangesAreRefusedButStillAnnounced) {
    Build(250);
    xp.SetExperience(Stage(10));
    engine::ScopedLogCapture log;
    trace.clear();
    // The amount and tier keep their old values, yet listeners are told each time, so a handler
    // cannot take the event as proof of a change.
    xp.ChangeExperience(std::numeric_limits<float>::quiet_NaN());
    xp.SetExperience(std::numeric_limits<float>::infinity());
    EXPECT_EQ(xp.Experience(), Stage(10));
    EXPECT_EQ(xp.Tier(), 3);
    EXPECT_EQ(trace, (std::vector<std::string>{"experience", "experience"}));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "ExperienceFeature.ChangeExperience"));
}

class TierStatsListTest : public ProgressionTest {};

TEST_F(TierStatsListTest, TiersBeyondTheListUseItsLastEntry) {
    TempData data;
    data.WriteTierStats("StatsA", 1, 10);
    data.WriteTierStats("StatsB", 2, 20);
    data.WriteTierStats("StatsC", 3, 30);
    TierStatsList list;
    EXPECT_EQ(list.GetTierStats(1), nullptr);
    for (const char* name : {"StatsA", "StatsB", "StatsC"}) list.tierStatsList.emplace_back(name);
    // Pairs of tier and expected attack power: tier 10 gets the last entry's 30, while 0 and -5
    // get the first entry's 10.
    const std::vector<std::pair<int, float>> cases = {{1, 10}, {2, 20}, {3, 30}, {10, 30}, {0, 10}, {-5, 10}};
    for (auto [tier, power] : cases) {
        auto stats = list.GetTierStats(tier);
        ASSERT_NE(stats, nullptr) << tier;
        EXPECT_EQ(stats->AttackPower(), power) << tier;
    }
}

}  // namespace
}  // namespace progression_test
