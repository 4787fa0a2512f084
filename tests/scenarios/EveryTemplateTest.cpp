#include <cmath>

#include "game/creatures/CatchorbLockBehavior.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/progression/ExperienceFeature.h"
#include "game/progression/FeatureController.h"
#include "game/progression/UpgradeController.h"
#include "game/runner/enemies/ObstacleBehaviour.h"
#include "tests/scenarios/RunRecorder.h"
#include "tests/scenarios/ScenarioFixture.h"

namespace scenarios {
namespace {

constexpr int kLevelFrames = 3600;

// What each template holds beyond the gates, the standing enemy and the orbs every level has: the
// later the template, the more kinds of pieces.
struct Pieces {
    int blockers, badges, shooters, patrols, locks;
};
constexpr Pieces kPieces[] = {
    {0, 0, 0, 0, 0}, {1, 1, 1, 0, 1}, {1, 1, 1, 1, 1}, {2, 1, 1, 1, 2}, {3, 1, 1, 1, 2}, {3, 1, 1, 1, 2},
};

// The bot plays each template from its start to its end, won or lost; the pieces the template
// holds are there and each does its part in the run.
class EveryTemplate : public GameScenario, public ::testing::WithParamInterface<int> {};

TEST_P(EveryTemplate, TheBotPlaysItToItsEnd) {
    const int level = GetParam();
    engine::ScopedLogCapture log;
    RunRecorder run;
    beforeStep = [&] { run.Before(); };
    Boot([level](engine::PreferencesStore& s) {
        s.SetInt(StatKeys::PlayerLevel, level);
        s.Save();
    });
    engine::Subscription started = LevelBehaviour::Started.Subscribe([&] { run.Watch(world()); });
    ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 120));
    const auto* root = world().FindFirst<LevelBehaviour>();
    ASSERT_TRUE(root);
    EXPECT_EQ(root->GetObject().Name(), fmt::format("Level_{}", level));
    const Pieces& expected = kPieces[level - 1];
    const auto count = [&]<class T>(const T*) { return static_cast<int>(world().FindAll<T>(true).size()); };
    EXPECT_EQ(count(static_cast<GateController*>(nullptr)), 7) << "three rows of two and a moving one";
    EXPECT_EQ(count(static_cast<GateBlockerController*>(nullptr)), expected.blockers);
    EXPECT_EQ(count(static_cast<VimbleBadgePrototype*>(nullptr)), expected.badges);
    EXPECT_EQ(count(static_cast<ShootingEnemyObstacle*>(nullptr)), expected.shooters);
    EXPECT_EQ(count(static_cast<PatrollingEnemyObstacleView*>(nullptr)), expected.patrols);
    EXPECT_EQ(count(static_cast<Tavrin::Game::Scripts::CatchorbLockBehavior*>(nullptr)), expected.locks);
    EXPECT_GE(count(static_cast<EnemyObstacleBehaviour*>(nullptr)), 1 + expected.shooters + expected.patrols);
    EXPECT_GE(count(static_cast<Tavrin::Game::Scripts::CollectableCatchorbBehavior*>(nullptr)), 2);

    ASSERT_TRUE(StepUntil([&] { return Traced("Completed(true)") || Traced("Completed(false)"); }, kLevelFrames))
        << ::testing::PrintToString(trace);
    SCOPED_TRACE(run.Describe());
    EXPECT_EQ(Problems(log.Sink()), "");
    const bool won = Traced("Success");
    EXPECT_EQ(Filtered({"Failed", "Success", "Completed(false)", "Completed(true)"}),
              (Trace{won ? "Success" : "Failed", fmt::format("Completed({})", won)}))
        << "the run ended once";

    ASSERT_GE(run.gates.size(), 3u) << "a gate of each row on its way";
    for (const auto& g : run.gates) {
        SCOPED_TRACE(fmt::format("effect {} coef {}", static_cast<int>(g.effect), g.coef));
        EXPECT_NEAR(g.after - g.before, RunRecorder::ExpectedChange(g), 1e-3f);
    }
    EXPECT_EQ(run.coinsDropped, run.enemiesKilled) << "each enemy shot down drops a coin where it stood";
    for (int shots : run.shotsFired) EXPECT_GE(shots, 1) << "a shooting enemy fires from the run's start";
    for (float span : run.patrolSpan) EXPECT_GE(span, 3.0f) << "a patrolling enemy walks across the lane";
    if (run.orbsSent > 0) {
        EXPECT_FALSE(run.swaps.empty()) << "the orbs on the belt reach a section gate";
    }
}

INSTANTIATE_TEST_SUITE_P(Shipped, EveryTemplate, ::testing::Range(1, 7),
                         [](const auto& info) { return fmt::format("Level_{}", info.param); });

// Each run starts in the tier its own starting experience gives, wherever the run before ended:
// the first run climbs a tier on its gates, the second starts from the bought experience again.
TEST_F(GameScenario, ConsecutiveRunsStartInTheTierOfTheirOwnExperience) {
    // A stage short of tier 2's experience, on a level whose gates lift it there.
    Boot([](engine::PreferencesStore& s) {
        s.SetInt(StatKeys::PlayerLevel, 3);
        s.SetInt(StatKeys::ExperienceUpgradeLevel, 5);
        s.Save();
    });
    struct Start {
        float experience;
        int tier;
        int expected;
    };
    std::vector<Start> starts;
    int highest = 0;
    engine::Subscription running = InLevelController::RunningState.Subscribe([&] {
        const auto* xp = FeatureController::instance()->ExperienceFeature();
        int expected = 0;
        for (int t = 1; t <= xp->maxTier; ++t)
            if (xp->Experience() >= xp->GetExperienceOfTier(t)) expected = t;
        starts.push_back({xp->Experience(), xp->Tier(), expected});
        if (starts.size() == 1) highest = xp->Tier();
    });
    engine::Subscription tiers = ExperienceFeature::TierChanged.Subscribe([&] {
        if (starts.size() == 1) highest = std::max(highest, FeatureController::instance()->ExperienceFeature()->Tier());
    });
    ASSERT_TRUE(StepUntil([&] { return starts.size() == 2; }, 2 * kLevelFrames)) << ::testing::PrintToString(trace);
    // Below tier 1's experience a run would keep the tier the run before ended in: no stage a
    // player can buy starts one there.
    const auto* xp = FeatureController::instance()->ExperienceFeature();
    const UpgradableFeature* ladder = UpgradeController::instance()->GetUpgradableFeature(EFeature::Experience);
    ASSERT_TRUE(ladder);
    for (const auto& stage : ladder->FeatureStages()) EXPECT_GE(stage.coef, xp->GetExperienceOfTier(1));

    ASSERT_GT(highest, starts[0].tier) << "the first run climbed a tier";
    for (const Start& s : starts) {
        SCOPED_TRACE(fmt::format("experience {}", s.experience));
        EXPECT_GE(s.expected, 1) << "every run starts with at least tier 1's experience";
        EXPECT_EQ(s.tier, s.expected);
    }
    EXPECT_LT(starts[1].tier, highest) << "not the tier the first run ended in";
}

}  // namespace
}  // namespace scenarios
