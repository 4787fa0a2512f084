#include "tests/scenarios/ScenarioFixture.h"

#include "engine/scene/SceneBuilder.h"
#include "support/AllocationCounter.h"

namespace scenarios {
namespace {

// The whole run of a level from the boot scene; the running frames (after the frame the run
// starts in, up to the one it ends in) are counted: the heap allocations they make, and the
// copies built in them. `level`: the saved player level the game starts at.
struct RunningFrames {
    long allocations = 0;
    int frames = 0;
    std::uint64_t copies = 0;
};

class RunningLevel : public GameScenario, public ::testing::WithParamInterface<int> {
protected:
    RunningFrames PlayLevel(int level) {
        RunningFrames r;
        Boot([level](engine::PreferencesStore& s) {
            if (level > 1) s.SetInt(StatKeys::PlayerLevel, level);
        });
        bool running = false;
        engine::Subscription started = InLevelController::RunningState.Subscribe([&] { running = true; });
        engine::Subscription ended = LevelBehaviour::Completed.Subscribe([&](bool) { running = false; });
        EXPECT_TRUE(StepUntil([&] { return running; }, 600)) << ::testing::PrintToString(trace);
        Step();  // the frame the run started in is a level-load frame still
        StopRecording();
        const std::uint64_t copies = engine::SceneBuilder::CopiesMade();
        while (running && r.frames < 3000) {
            allocation_counter::Scope counting;
            Step();
            if (!running) break;  // the frame that ends the run opens the screens
            r.allocations += counting.Count();
            ++r.frames;
        }
        EXPECT_FALSE(running) << "the run of the level ended";
        EXPECT_GT(r.frames, 600);
        r.copies = engine::SceneBuilder::CopiesMade() - copies;
        return r;
    }
};

// The pools hold enough for the level's peak: nothing is built while it runs (no bullet, coin,
// effect or creature is made per use).
TEST_F(RunningLevel, ThePoolsNeverGrowWhileALevelRuns) {
    EXPECT_EQ(PlayLevel(1).copies, 0u) << "a pool grew while the level ran";
}

// A level's running frames make nothing on the heap: the first template and the last, each
// played from a fresh launch, so that every first use falls inside the count.
TEST_P(RunningLevel, ARunningLevelAllocatesNothing) {
    const RunningFrames r = PlayLevel(GetParam());
    EXPECT_EQ(r.allocations, 0) << "over " << r.frames << " running frames of Level_" << GetParam();
}

INSTANTIATE_TEST_SUITE_P(FirstAndLastTemplate, RunningLevel, ::testing::Values(1, 6),
                         [](const ::testing::TestParamInfo<int>& info) { return fmt::format("Level_{}", info.param); });

}  // namespace
}  // namespace scenarios
