/*
 * Runs patrolling enemies frame by frame and checks where they stand and which way their model
 * faces. A patrol alternates a turn of the model with a walk of the whole object, and it ends when
 * the level completes or the enemy is hidden. The timing checks count frames at 60 a second, so
 * they depend on the order and number of steps before them. The last test builds its enemies from
 * scene data instead and follows one of them through its first leg.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "game/runner/enemies/PatrollingEnemyObstacleView.h"
#include "game/runner/enemies/ShootingEnemyObstacle.h"
#include "game/shell/LevelBehaviour.h"
#include "tests/game/runner/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

constexpr int kTurnFrames = 18;    // 0.3 s
constexpr int kWalkFrames = 180;   // 3 s
constexpr int kLegFrames = kTurnFrames + kWalkFrames;
// Each tween starts the frame after the one before it ends, and float time may end it a frame
// late; checks of x at a leg's end fall within the next turn, where x holds still.
constexpr int kSlack = 4;

// Adds a patrolling view and a separate model to the common enemy. The model member points at the
// one made last, so with two patrollers Yaw() reads the newer.
class PatrolTest : public EnemyTest {
protected:
    using Patroller = Enemy<EnemyObstacleBehaviour, PatrollingEnemyObstacleView>;

    Patroller MakePatroller(bool reversed) {
        Patroller e;
        {
            // The model and the direction are set before the batch closes, so the view has them by
            // the time the patrol starts with the next step.
            engine::World::Batch batch(world);
            e = MakeEnemy<EnemyObstacleBehaviour, PatrollingEnemyObstacleView>(100, {0, 0, 20});
            // The model is a child, which keeps the two motions apart: the turn shows in its local
            // yaw, the walk in the position of the parent.
            model = world.CreateObject("Model", e.object);
            e.view->SetModelTransform(model);
            e.view->SetReversedPatroling(reversed);
        }
        return e;
    }
    float X(const Patroller& e) const { return e.object->GetTransform().Position().x; }
    float Yaw() const {
        float y = model->GetTransform().LocalEulerAngles().y;
        // Angles read back from 0 to 360, so a right turn of 50 degrees arrives as 310 and becomes
        // -50 here.
        return y > 180 ? y - 360 : y;
    }

    engine::Object* model = nullptr;
};

TEST_F(PatrolTest, WithTheDefaultsItWalksBetweenMinusFourAndFourTurningAtEachEnd) {
    struct Case {
        bool reversed;
        float firstEnd;
    };
    for (const Case& c : {Case{false, -4}, Case{true, 4}}) {
        SCOPED_TRACE(c.reversed);
        Patroller e = MakePatroller(c.reversed);
        world.Step();
        EXPECT_TRUE(e.animator->GetBool("Run"));
        // The same 4 in both cases: the destination does not carry the direction of the first leg.
        EXPECT_EQ(e.view->Destination(), 4.0f);

        // The turn comes first, toward the leg (+50 degrees for the left, -50 for the right).
        Steps(kTurnFrames);
        EXPECT_NEAR(Yaw(), c.firstEnd < 0 ? 50 : -50, 0.5f);
        // The tolerance covers about two frames of walking: 4 units in 180 frames is roughly 0.022
        // a frame.
        EXPECT_NEAR(X(e), 0.0f, 0.05f);
        Steps(kWalkFrames / 2);
        EXPECT_NEAR(X(e), c.firstEnd / 2, 0.1f);  // linear
        Steps(kWalkFrames / 2 + kSlack);
        EXPECT_FLOAT_EQ(X(e), c.firstEnd);

        // Then it turns back and walks across, all the way to the other end, and so on.
        Steps(kTurnFrames);
        EXPECT_NEAR(Yaw(), c.firstEnd < 0 ? -50 : 50, 0.5f);
        // This leg crosses 8 units in the same 3 s, twice the speed of the first. The slack added
        // earlier still counts, so the check again falls into the following turn.
        Steps(kWalkFrames);
        EXPECT_FLOAT_EQ(X(e), -c.firstEnd);
        Steps(kLegFrames);
        EXPECT_FLOAT_EQ(X(e), c.firstEnd);
        e.object->Destroy();
        world.Step();
    }
}

TEST_F(PatrolTest, LevelCompletionStopsThePatrolWhereItIsEvenDuringATurn) {
    Patroller walking = MakePatroller(false);
    world.Step();
    // A third of the way into the first walk. With the steps for the second enemy added, x is near
    // -1.5, well inside the bounds asserted below.
    Steps(kTurnFrames + kWalkFrames / 3);
    Patroller turning = MakePatroller(true);
    world.Step();
    Steps(kTurnFrames / 2);
    const float x = X(walking);
    ASSERT_LT(x, -0.5f);
    ASSERT_GT(x, -3.5f);
    // Taken from the enemy in mid-turn, whose model replaced the walking one's in the fixture.
    const float yaw = Yaw();
    ASSERT_LT(yaw, -5.0f);
    ASSERT_GT(yaw, -45.0f);

    LevelBehaviour::Completed.Raise(true);
    // Long enough for a patrol that still ran to walk two more legs. The comparisons are exact
    // because a stopped tween must not move even slightly.
    Steps(2 * kLegFrames);
    EXPECT_EQ(X(walking), x);  // not jumped to the end
    EXPECT_EQ(X(turning), 0.0f);
    EXPECT_EQ(Yaw(), yaw);
}

TEST_F(PatrolTest, AHiddenEnemyWalksNoFurther) {
    Patroller e = MakePatroller(false);
    world.Step();
    // Thirty frames into the walk, so the enemy is clearly under way when it dies.
    Steps(kTurnFrames + 30);
    e.enemy->TakeDamage(1000, nullptr);  // dies and hides
    ASSERT_FALSE(e.object->ActiveSelf());
    const float x = X(e);
    Steps(kLegFrames);
    EXPECT_EQ(X(e), x);
}

TEST_F(PatrolTest, EnemiesReadTheirFieldsFromSceneDataAndTheViewSeesTheirHealth) {
    // The fixture's own objects must outlive the scene load, as the loaded enemies still need
    // them.
    features->GetObject().SetPersistent();
    pool->GetObject().SetPersistent();
    // The views come first on their objects; the enemies still set their health first.
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, R"({"objects": [
        {"name": "Walker", "tag": "Targetable", "components": [
            {"type": "PatrollingEnemyObstacleView", "fields": {"_healthText": "walkerHealth", "_modelTransform": "model",
                "_isReversedPatroling": true, "_rotation": 30, "_rotationDuration": 0.5, "_patrolDuration": 2,
                "_transformOffset": 1.5}},
            {"type": "EnemyObstacleBehaviour", "fields": {"_baseHealth": 75, "_damage": 12, "_isInteractable": true,
                "_audioData": "AudiosSO", "_explosionTransform": "boom"}}],
         "children": [
            {"name": "Model", "id": "model"},
            {"name": "Boom", "id": "boom", "transform": {"position": [0, 1, -1]}},
            {"name": "Health", "components": [{"type": "Label", "id": "walkerHealth"}]}]},
        {"name": "Shooter", "transform": {"position": [2, 0, 30]}, "components": [
            {"type": "EnemyObstacleView", "fields": {"_healthText": "shooterHealth"}},
            {"type": "ShootingEnemyObstacle", "fields": {"_baseHealth": 40, "bulletSpawnTransform": "muzzle",
                "_cooldown": 1, "_attackRange": 25}}],
         "children": [
            {"name": "Muzzle", "id": "muzzle"},
            {"name": "Health", "components": [{"type": "Label", "id": "shooterHealth"}]}]},
        {"name": "Rock", "components": [{"type": "ObstacleBehaviour", "fields": {"_damage": 7}}]},
        {"name": "Bullet", "components": [{"type": "EnemyBulletController", "fields": {"_bulletSpeed": 15}}]}]})",
                                              "Enemies.json"));
    auto* walker = world.Find("Walker")->GetComponent<EnemyObstacleBehaviour>();
    auto* shooter = world.FindFirst<ShootingEnemyObstacle>();
    ASSERT_NE(walker, nullptr);
    ASSERT_NE(shooter, nullptr);
    EXPECT_EQ(walker->GetCurrentHealth(), 75.0f);
    EXPECT_EQ(walker->Damage(), 12.0f);
    // The walker stands at the origin, so the marker's local position is also its world position.
    EXPECT_EQ(walker->GetExplosionPosition(), engine::Vec3(0, 1, -1));
    EXPECT_EQ(world.Find("Walker/Health")->GetComponent<engine::Label>()->Text(), "75");
    EXPECT_EQ(world.Find("Shooter/Health")->GetComponent<engine::Label>()->Text(), "40");
    EXPECT_EQ(shooter->CooldownSeconds(), 1.0f);
    EXPECT_EQ(shooter->AttackRange(), 25.0f);
    EXPECT_EQ(world.Find("Rock")->GetComponent<ObstacleBehaviour>()->Damage(), 7.0f);
    EXPECT_EQ(world.FindFirst<EnemyBulletController>()->BulletSpeed(), 15.0f);

    world.Step();
    auto* view = world.FindFirst<PatrollingEnemyObstacleView>();
    EXPECT_EQ(view->Destination(), 3.0f);
    // Yaw() is no use here, since the fixture's model was never set; the raw angle of a 30 degree
    // right turn is 330. The extra frame lets the turn finish.
    Steps(31);  // a half-second turn to the right, then a walk to x = 3 in 2 s
    EXPECT_NEAR(world.Find("Walker/Model")->GetTransform().LocalEulerAngles().y, 330.0f, 0.5f);
    // Two seconds of walking are 120 frames. Being reversed, the walker heads for +3 first.
    Steps(120 + kSlack);
    EXPECT_FLOAT_EQ(walker->GetTransform().Position().x, 3.0f);
}

}  // namespace
}  // namespace enemy_test
