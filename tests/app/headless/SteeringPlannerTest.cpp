#include <gtest/gtest.h>

#include <string>

#include <fmt/format.h>

#include "app/headless/SteeringPlanner.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/runner/character/PlayerController.h"
#include "game/types/GameTypes.h"

namespace {

// The character at the origin (its shots leave 0.5 to its right) with what the case puts ahead.
std::string Scene(const std::string& ahead) {
    return R"({"objects": [
        {"name": "Player", "id": "player", "tag": "Player", "components": [
            {"type": "PlayerController", "fields": {"_playerConfiguration": {
                "_playerTransform": "player", "_bulletSpawnTransform": "spawn", "_baseSpeed": 12}}},
            {"type": "BoxCollider", "fields": {"size": [0.8, 1.8, 0.8], "isTrigger": true}}],
         "children": [{"name": "Spawn", "id": "spawn", "transform": {"position": [0.5, 1, 0.9]}}]})" +
           ahead + "]}";
}

std::string Gate(float x, float z, const char* effect, float coef) {
    return fmt::format(R"(, {{"name": "Gate", "tag": "Gate", "transform": {{"position": [{0}, 0, {1}]}}, "components": [
        {{"type": "GateController", "fields": {{"_gateData": {{"maxEffectCoef": 50, "effectCoef": {3},
            "gateEffectType": "{2}"}}}}}},
        {{"type": "BoxCollider", "fields": {{"size": [3, 3, 0.6], "isTrigger": true}}}}]}})",
                       x, z, effect, coef);
}

std::string Obstacle(float x, float z) {
    return fmt::format(R"(, {{"name": "Obstacle", "transform": {{"position": [{0}, 0, {1}]}}, "components": [
        {{"type": "ObstacleBehaviour"}},
        {{"type": "BoxCollider", "fields": {{"size": [2, 1, 0.5], "isTrigger": true}}}}]}})",
                       x, z);
}

std::string Enemy(float x, float z) {
    return fmt::format(R"(, {{"name": "Enemy", "tag": "Targetable", "transform": {{"position": [{0}, 0, {1}]}},
        "components": [
        {{"type": "EnemyObstacleBehaviour", "fields": {{"_baseHealth": 5}}}},
        {{"type": "BoxCollider", "fields": {{"size": [1.5, 2, 1], "isTrigger": true}}}}]}})",
                       x, z);
}

struct Case {
    const char* name;
    std::string ahead;
    const char* goal;
    float lo, hi;  // where the plan must end up
    bool dodging;
};

class SteeringPlannerTest : public ::testing::TestWithParam<Case> {
protected:
    void SetUp() override {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        engine::RegisterEngineTypes();
        RegisterGameTypes();
    }
    void TearDown() override {
        world.Shutdown();
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
    }
    engine::World world;
};

TEST_P(SteeringPlannerTest, SteersForWhatIsWorthItAndAroundWhatHurts) {
    const Case& c = GetParam();
    engine::ScopedLogCapture log;  // the bare scene lacks the game's controllers
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, Scene(c.ahead), "Planner.json"));
    world.Step();
    const PlayerController* player = world.FindFirst<PlayerController>();
    ASSERT_TRUE(player);
    app::SteeringPlanner planner;
    const app::SteeringPlanner::Plan plan = planner.Choose(world, *player, -4, 3);
    EXPECT_STREQ(plan.goal, c.goal);
    EXPECT_GE(plan.x, c.lo);
    EXPECT_LE(plan.x, c.hi);
    EXPECT_EQ(plan.dodging, c.dodging);
    // Deterministic: the same world gives the same plan.
    EXPECT_EQ(planner.Choose(world, *player, -4, 3).x, plan.x);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SteeringPlannerTest,
    ::testing::Values(
        Case{"TheBetterGateOfARow", Gate(-2, 10, "Year", 5) + Gate(2, 10, "Year", -5), "gate", -2, -2, false},
        // A negative coin gate pays its size too.
        Case{"TheBiggerCoinPayout", Gate(-2, 10, "Coin", -8) + Gate(2, 10, "Coin", 4), "gate", -2, -2, false},
        Case{"TheNearestRowFirst", Gate(1, 20, "Year", 30) + Gate(-2, 10, "Year", 5), "gate", -2, -2, false},
        Case{"PastARowThatOnlyTakes", Gate(-2, 6, "Year", -5) + Gate(1, 12, "Year", 5), "gate", 1, 1, false},
        // The obstacle spans -3.5..-1.5 (plus clearance); its right side is the nearer free place.
        Case{"AroundAnObstacleInTheWay", Gate(-2, 10, "Year", 5) + Obstacle(-2.5f, 2.5f), "gate", -0.9f, -0.8f,
             true},
        // Away from the -5 gate as well: left of the obstacle, not into the gate on its right.
        Case{"NotFromAnObstacleIntoALoss", Gate(-2, 10, "Year", 5) + Obstacle(-1, 2.5f) + Gate(2, 4, "Year", -5),
             "gate", -4, -2.55f, true},
        // Far enough to be shot down: lined up for the shots, which leave 0.5 to the right.
        Case{"ShootsAFarEnemy", Enemy(1, 15), "enemy", 0.5f, 0.5f, false},
        Case{"DodgesANearEnemy", Enemy(0, 5), "none", -4, -1.35f, true}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
