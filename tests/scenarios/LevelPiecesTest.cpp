#include <cmath>

#include "tests/scenarios/RunRecorder.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace scenarios {
namespace {

constexpr int kLevelFrames = 3600;

// The bot's run through level 1 meets every kind of piece on the track and each does its part:
// the gates it passes change their value by their coefficient, an enemy it shoots down drops its
// coin (or one it runs into knocks it back), the orbs it runs into ride the belt to the section
// gate and join the creature queue when it passes, and the run ends at the wall.
TEST_F(GameScenario, TheBotsRunThroughLevelOneMeetsEveryPiece) {
    engine::ScopedLogCapture log;
    RunRecorder run;
    beforeStep = [&] { run.Before(); };
    Boot();
    engine::Subscription started = LevelBehaviour::Started.Subscribe([&] { run.Watch(world()); });
    ASSERT_TRUE(StepUntil([&] { return Traced("LoadLevel(2)"); }, kLevelFrames)) << ::testing::PrintToString(trace);
    SCOPED_TRACE(run.Describe());
    EXPECT_EQ(Problems(log.Sink()), "");

    ASSERT_GE(run.gates.size(), 3u) << "a gate of each row on its way";
    for (const auto& g : run.gates) {
        SCOPED_TRACE(fmt::format("effect {} coef {}", static_cast<int>(g.effect), g.coef));
        EXPECT_NEAR(g.after - g.before, RunRecorder::ExpectedChange(g), 1e-3f);
    }
    EXPECT_GE(run.enemiesKilled + run.knockBacks, 1);
    EXPECT_EQ(run.coinsDropped, run.enemiesKilled) << "each enemy shot down drops a coin where it stood";

    ASSERT_GE(run.orbsSent, 1);
    ASSERT_FALSE(run.swaps.empty());
    int swappedIn = 0;
    for (const auto& swap : run.swaps)
        for (int level : swap.orbs)
            if (std::count(run.queueNow.begin(), run.queueNow.end(), level) > 0) ++swappedIn;
    EXPECT_GE(swappedIn, 1) << "an orb's creature took a place in the queue";
    EXPECT_EQ(Filtered({"Failed", "Success", "Completed(false)", "Completed(true)"}).size(), 2u)
        << "the run ended once";
}

}  // namespace
}  // namespace scenarios
