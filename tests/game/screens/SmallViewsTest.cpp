/*
 * Tests two small views, each in a bare world of its own with no scene file. Compliment has to
 * show its word, call back at the start and the end, and hide the word again. LookAtCamUIView has
 * to take over the main camera's direction.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Label.h"
#include "game/shell/Compliment.h"
#include "game/shell/LookAtCamUIView.h"

namespace screens_test {

TEST(SmallViews, ComplimentPopsTheOnlyWordThenHidesIt) {
    engine::World world;
    engine::Object* wordObject = world.CreateObject("Word");
    auto* label = wordObject->AddComponent<engine::Label>();
    auto* compliment = world.CreateObject("Compliment")->AddComponent<Compliment>();
    compliment->SetSuccessWord(label);
    compliment->SetSuccessWords({"Perfect"});
    world.Step();
    EXPECT_FALSE(wordObject->ActiveSelf());

    std::vector<std::string> trace;
    // The second round proves that the word can be shown again after it was hidden.
    for (int round = 0; round < 2; ++round) {
        compliment->ShootRandomWord([&] { trace.push_back("start"); }, [&] { trace.push_back("done"); });
        EXPECT_EQ(label->Text(), "Perfect");
        EXPECT_TRUE(wordObject->ActiveSelf());
        // The three phases take 2 seconds, or 120 frames, and 10 more leave room for the closing
        // callback.
        for (int f = 0; f < 60 * 2 + 10; ++f) world.Step();  // 0.5 up, 1 held, 0.5 down
    }
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "done", "start", "done"}));
    EXPECT_FALSE(wordObject->ActiveSelf());
}

TEST(SmallViews, LookAtCamViewFacesTheWayTheCameraFaces) {
    engine::World world;
    engine::Object* cam = world.CreateObject("Main Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->GetTransform().SetEulerAngles({30, 45, 0});
    engine::Object* view = world.CreateObject("Label");
    // Placed away from the camera on purpose: a view turned towards the camera's position would
    // get another forward vector than the camera's own.
    view->GetTransform().SetPosition({3, 1, 7});
    view->AddComponent<LookAtCamUIView>();
    world.Step();
    const engine::Vec3 f = view->GetTransform().Forward();
    const engine::Vec3 c = cam->GetTransform().Forward();
    EXPECT_NEAR(f.x, c.x, 1e-4);
    EXPECT_NEAR(f.y, c.y, 1e-4);
    EXPECT_NEAR(f.z, c.z, 1e-4);
}

}  // namespace screens_test
