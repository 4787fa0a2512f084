#include "tests/scenarios/ScenarioFixture.h"

#include "engine/scene/SceneBuilder.h"
#include "support/AllocationCounter.h"

namespace scenarios {
namespace {

// The bot plays the whole of Level_1 from the boot scene. The running frames (after the frame the
// run starts in, up to the one it ends in) make nothing on the heap, and the pools hold enough for
// the level's peak: no copy is built while it runs.
TEST_F(GameScenario, ARunningLevelAllocatesNothingAndThePoolsNeverGrow) {
    Boot();
    bool running = false;
    engine::Subscription started = InLevelController::RunningState.Subscribe([&] { running = true; });
    engine::Subscription ended = LevelBehaviour::Completed.Subscribe([&](bool) { running = false; });
    ASSERT_TRUE(StepUntil([&] { return running; }, 600)) << ::testing::PrintToString(trace);
    Step();  // the frame the run started in is a level-load frame still

    long allocations = 0;
    int frames = 0;
    const std::uint64_t copies = engine::SceneBuilder::CopiesMade();
    while (running && frames < 3000) {
        allocation_counter::Scope counting;
        Step();
        if (!running) break;  // the frame that ends the run opens the screens
        allocations += counting.Count();
        ++frames;
    }
    ASSERT_FALSE(running) << "the run of Level_1 ended";
    EXPECT_GT(frames, 600);
    EXPECT_EQ(allocations, 0) << "over " << frames << " running frames";
    EXPECT_EQ(engine::SceneBuilder::CopiesMade(), copies) << "a pool grew while the level ran";
}

}  // namespace
}  // namespace scenarios
