/*
 * Checks the static TempStats front against a small in-memory dictionary with int, float, long and
 * bool stats. The fixture hands its dictionary to Initialize before a test and resets the static
 * state afterwards, so one test's store doesn't leak into the next. One test follows values in and
 * out, and the other checks which exception a bad name, a wrong type or an uninitialized store
 * gives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "game/stats/BoolStat.h"
#include "game/stats/TempStats.h"

namespace {

using Plugins::QorvStats::StatDictionary;
using Plugins::QorvStats::TempStats;
using namespace Qorvath::Plugins::QorvStats::Models;

class TempStatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        stats.Add("Coins", std::make_shared<IntStat>(0, 100, 5));
        stats.Add("Speed", std::make_shared<FloatStat>(0.5f, 2.0f, 1.0f));
        // 1LL << 40 doesn't fit in 32 bits, so reading it back as the maximum shows that a long
        // limit isn't cut to int.
        stats.Add("Score", std::make_shared<LongStat>(0, 1LL << 40, 7));
        stats.Add("Sound", std::make_shared<BoolStat>(true));
        TempStats::Initialize(stats);
        KestrumLog::KrumLog::IsDebugModeOn = true;
    }
    void TearDown() override {
        KestrumLog::KrumLog::IsDebugModeOn = false;
        TempStats::ResetForTests();
    }
    StatDictionary stats;
};

// Reads and writes go to the caller's stats in memory, with the stat kinds' own rules.
TEST_F(TempStatsTest, ReadsAndWritesTheGivenStats) {
    int changed = 0;
    auto token = stats.At("Coins")->Changed.Subscribe([&] { ++changed; });
    EXPECT_EQ(TempStats::Get<int>("Coins"), 5);
    TempStats::Set("Coins", 500);  // clamped to Max
    EXPECT_EQ(TempStats::Get<int>("Coins"), 100);
    TempStats::Set("Coins", 100);  // no change
    // Two writes but one event: 5 to 100 raises Changed, while 100 to 100 doesn't.
    EXPECT_EQ(changed, 1);
    EXPECT_TRUE(stats.At("Coins")->IsDirty());
    TempStats::Set("Sound", false);
    EXPECT_FALSE(TempStats::Get<bool>("Sound"));

    EXPECT_EQ(TempStats::GetMin<int>("Coins"), 0);
    EXPECT_EQ(TempStats::GetMax<float>("Speed"), 2.0f);
    EXPECT_EQ(TempStats::GetMax<std::int64_t>("Score"), 1LL << 40);
}

TEST_F(TempStatsTest, FailuresReachTheCaller) {
    engine::ScopedLogCapture log;
    EXPECT_THROW(TempStats::Get<int>("Missing"), std::out_of_range);
    EXPECT_THROW(TempStats::Get<float>("Coins"), InvalidCastError);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0) << "a failing read logs nothing";

    EXPECT_THROW(TempStats::Set("Missing", 1), std::out_of_range);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Missing does NOT exist in DefaultPlayerStats."));

    EXPECT_THROW(TempStats::GetMin<bool>("Sound"), InvalidCastError);
    EXPECT_THROW(TempStats::GetMax<std::string>("Coins"), InvalidCastError);
    EXPECT_THROW(TempStats::GetMin<int>("Speed"), std::bad_cast);

    // TearDown calls ResetForTests again after this, so the reset has to work when no store is
    // set.
    TempStats::ResetForTests();
    EXPECT_THROW(TempStats::Get<int>("Coins"), Plugins::QorvStats::StatStoreNotInitializedError);
}

}  // namespace
