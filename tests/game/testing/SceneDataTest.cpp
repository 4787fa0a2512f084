/*
 * Loads one scene from JSON text and checks that the stored fields reach the components: a flag, a
 * vector and a dictionary whose value refers to a component on another object.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "game/testing/EndLevelTrigger.h"
#include "game/testing/HoldTutorial.h"
#include "game/testing/TestingTypes.h"
#include "game/testing/TutorialController.h"

namespace {

TEST(TestingSceneData, TriggersAndTheTutorialTableLoadFromSceneData) {
    // Both registrations precede the load, which has to turn the "type" names in the text into
    // components.
    engine::RegisterEngineTypes();
    RegisterTestingTypes();
    engine::World world;
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, R"({"objects": [
      {"name": "End", "components": [{"type": "BoxCollider", "fields": {"isTrigger": true}},
                                     {"type": "EndLevelTrigger", "fields": {"_isSuccess": false}}]},
      {"name": "Hold", "id": "hold", "active": false, "components": [{"type": "RectTransform"},
         {"type": "HoldTutorial", "fields": {"_initialScale": [2, 2, 2]}}]},
      {"name": "Tutorials", "components": [{"type": "TutorialController",
         "fields": {"_tutorialDictionary": {"m_keys": ["Hold"], "m_values": ["hold"]}}}]}
    ]})", "TestingScene.json"));
    auto triggers = world.FindAll<Tavrin::Testing::Scripts::EndLevelTrigger>();
    ASSERT_EQ(triggers.size(), 1u);
    EXPECT_FALSE(triggers[0]->IsSuccess());
    // Hold is stored inactive, so the search has to be told to include it.
    auto* hold = world.FindAll<HoldTutorial>(true).at(0);
    EXPECT_EQ(hold->InitialScale(), engine::Vec3(2));
    auto* controller = world.FindFirst<TutorialController>();
    ASSERT_NE(controller, nullptr);
    engine::Ref<Tutorial> entry;
    ASSERT_TRUE(controller->Tutorials().TryGetValue(TutorialType::Hold, entry));
    // The table stores the id "hold", not the object name "Hold", so the entry must resolve to the
    // very component found above.
    EXPECT_EQ(entry.Get(), hold);
}

}  // namespace
