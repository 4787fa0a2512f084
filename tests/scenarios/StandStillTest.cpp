#include <cmath>

#include "engine/input/EventSystem.h"
#include "tests/scenarios/RunRecorder.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace scenarios {
namespace {

// A run of a character left standing is over well within this: the track at full speed, and a
// few knock-backs on the way.
constexpr int kRunFrames = 60 * 60;

// A character that stops steering anywhere across the lane still reaches the end of its run: no
// enemy, obstacle or blocker holds it for good.
class StandingStill : public GameScenario, public ::testing::WithParamInterface<std::tuple<int, float>> {};

TEST_P(StandingStill, TheRunStillEnds) {
    const auto [level, x] = GetParam();
    botPlays = false;
    RunRecorder run;
    beforeStep = [&] { run.Before(); };
    Boot([level = level](engine::PreferencesStore& s) {
        s.SetInt(StatKeys::PlayerLevel, level);
        s.Save();
    });
    engine::Subscription started = LevelBehaviour::Started.Subscribe([&] { run.Watch(world()); });
    ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 120));
    // The first drag starts the run; it goes straight up the screen, so it steers nowhere.
    auto& events = world().GetSystem<engine::EventSystem>();
    events.PointerDown(0, {540, 500});
    for (int i = 1; i <= 4; ++i) {
        Step();
        events.PointerMove(0, {540, 500.0f + 40.0f * static_cast<float>(i)});
    }
    Step();
    events.PointerUp(0, {540, 660});
    ASSERT_TRUE(StepUntil([&] { return Traced("RunningState"); }, 10));
    PlayerController* player = Player();
    ASSERT_TRUE(player);
    engine::Vec3 at = player->GetTransform().Position();
    at.x = x;
    player->GetTransform().SetPosition(at);

    const bool ended = StepUntil([&] { return Traced("Failed") || Traced("Success"); }, kRunFrames);
    SCOPED_TRACE(run.Describe());
    ASSERT_TRUE(ended) << "level " << level << ": still running after " << kRunFrames / 60 << " s at x " << x;
    ASSERT_TRUE(Player());
    EXPECT_FLOAT_EQ(Player()->GetTransform().Position().x, x) << "nothing steered it";
}

// From the left edge of the reach (x -3.8) to the right (2.3), 0.61 apart: closer than the width of
// the places where a shot from beside the body missed what the body touched (0.65).
std::vector<float> AcrossTheLane() {
    std::vector<float> xs;
    for (int k = 0; k <= 10; ++k) xs.push_back(std::round((-3.8f + 0.61f * static_cast<float>(k)) * 100) / 100);
    return xs;
}

INSTANTIATE_TEST_SUITE_P(EveryTemplate, StandingStill,
                         ::testing::Combine(::testing::Range(1, 7), ::testing::ValuesIn(AcrossTheLane())),
                         [](const auto& info) {
                             const float x = std::get<1>(info.param);
                             return fmt::format("Level{}_At{}{}", std::get<0>(info.param), x < 0 ? "Minus" : "",
                                                static_cast<int>(std::lround(std::fabs(x) * 100)));
                         });

}  // namespace
}  // namespace scenarios
