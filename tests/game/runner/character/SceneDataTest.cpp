/*
 * Loads a small scene from JSON text and checks that the player, its queue and the conveyor belt
 * get their fields and references from it. The run is then started once, to show that the loaded
 * objects work together and not only hold the right values.
 */
#include <gtest/gtest.h>

#include "engine/scene/SceneLoader.h"
#include "game/creatures/CreatureTypes.h"
#include "game/runner/pickups/SpeedEffectorController.h"
#include "game/shell/InLevelController.h"
#include "tests/game/runner/character/CharacterFixture.h"

namespace character_test {
namespace {

TEST_F(CharacterTest, CharacterAndBeltReadTheirFieldsFromSceneData) {
    // Types are registered before the load, because the loader builds components from the type
    // names in the text.
    RegisterCreatureTypes();
    features->GetObject().SetPersistent();
    // The controller refers to "model" ahead of the child that carries this id, so references must
    // not depend on the order in the text.
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, R"({"objects": [
        {"name": "Queue", "active": false, "components": [{"type": "MonlingQueueController", "id": "queue"}]},
        {"name": "Player", "id": "player", "tag": "Player", "components": [
            {"type": "BoxCollider"},
            {"type": "PlayerController", "fields": {
                "_swerveBehaviour": {"_swerveSpeed": 2, "_maxSwerveAmount": 0.5},
                "_playerConfiguration": {"_modelTransform": "model", "_playerTransform": "player",
                    "_baseSpeed": 4, "_knockBackPower": 3},
                "_monlingQueue": "queue"}}],
         "children": [{"name": "Model", "id": "model", "transform": {"rotation": [0, 180, 0]}}]},
        {"name": "Belt", "components": [
            {"type": "MeshRenderer", "id": "belt"},
            {"type": "SpeedEffectorController", "fields": {"_speedToAdd": 2, "_conveyorBeltMeshRenderer": "belt"}},
            {"type": "ConveyerBeltView", "fields": {"_conveyorBeltSpeed": 3}}]}]})",
                                              "CharacterScene.json"));
    auto* p = world.FindFirst<PlayerController>();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->GetSwerveBehaviour().SwerveSpeed(), 2.0f);
    // The value from the text replaces the code default of 7.
    EXPECT_EQ(p->PlayerConfiguration().KnockBackPower(), 3.0f);
    // The maximum was taken from the base speed read before the creation hook.
    EXPECT_EQ(p->PlayerConfiguration().CurrentMaxSpeed(), 4.0f);
    // The queue's object is inactive in the scene, and the reference to it still resolves.
    ASSERT_NE(p->GetMonlingQueue(), nullptr);
    EXPECT_EQ(p->PlayerConfiguration().PlayerTransform(), &p->GetTransform());
    EXPECT_EQ(world.FindFirst<SpeedEffectorController>()->SpeedToAdd(), 2.0f);

    InLevelController::RunningState.Raise();
    world.Step();
    EXPECT_TRUE(p->GetMonlingQueue()->IsOnAttackMode());
    // The model is turned by 180 degrees in the text, so a match with identity shows that the run
    // turned it.
    EXPECT_TRUE(engine::math::NearlyEqual(p->PlayerConfiguration().ModelTransform()->LocalRotation(),
                                          engine::math::Identity()));
}

}  // namespace
}  // namespace character_test
