#include "tests/scenarios/ScenarioFixture.h"

#include "engine/scene/SceneBuilder.h"
#include "support/AllocationCounter.h"

namespace scenarios {
namespace {

// The bot plays the whole of Level_1 from the boot scene; the running frames (after the frame the
// run starts in, up to the one it ends in) are counted: the heap allocations they make, and the
// copies built in them.
struct RunningFrames {
    long allocations = 0;
    int frames = 0;
    std::uint64_t copies = 0;
};

class RunningLevel : public GameScenario {
protected:
    RunningFrames PlayLevelOne() {
        RunningFrames r;
        Boot();
        bool running = false;
        engine::Subscription started = InLevelController::RunningState.Subscribe([&] { running = true; });
        engine::Subscription ended = LevelBehaviour::Completed.Subscribe([&](bool) { running = false; });
        EXPECT_TRUE(StepUntil([&] { return running; }, 600)) << ::testing::PrintToString(trace);
        Step();  // the frame the run started in is a level-load frame still
        const std::uint64_t copies = engine::SceneBuilder::CopiesMade();
        while (running && r.frames < 3000) {
            allocation_counter::Scope counting;
            Step();
            if (!running) break;  // the frame that ends the run opens the screens
            r.allocations += counting.Count();
            ++r.frames;
        }
        EXPECT_FALSE(running) << "the run of Level_1 ended";
        EXPECT_GT(r.frames, 600);
        r.copies = engine::SceneBuilder::CopiesMade() - copies;
        return r;
    }
};

// The pools hold enough for the level's peak: nothing is built while it runs (no bullet, coin,
// effect or creature is made per use).
TEST_F(RunningLevel, ThePoolsNeverGrowWhileALevelRuns) {
    EXPECT_EQ(PlayLevelOne().copies, 0u) << "a pool grew while the level ran";
}

// Not yet: the engine's frame, lookups, routines and pools make nothing on the heap, but pieces of
// the runner and the creatures still do (colour lookups, tween sequences, label texts, handlers
// of the creature queue). Run with --gtest_also_run_disabled_tests to see the count.
TEST_F(RunningLevel, DISABLED_ARunningLevelAllocatesNothing) {
    const RunningFrames r = PlayLevelOne();
    EXPECT_EQ(r.allocations, 0) << "over " << r.frames << " running frames";
}

}  // namespace
}  // namespace scenarios
