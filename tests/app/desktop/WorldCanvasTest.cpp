#include <gtest/gtest.h>

#include <string>

#include "app/common/WorldCanvasProjection.h"
#include "app/desktop/RenderList.h"
#include "app/desktop/SceneCollector.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"

namespace {

// Labels on world-space canvases (the wall's block health, the creatures' damage): placed through
// the view camera, sized like the world around them.
class WorldCanvasTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Object* cam = world.CreateObject("Camera");
        cam->SetTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        app::InstallWorldCanvasProjection(world);
    }
    // A world-space label of 2 x 1 units at the point, its font 0.5 units tall.
    void Label(const std::string& text, const engine::Vec3& at) {
        engine::Object* o = world.CreateObject("Canvas " + text);
        o->AddComponent<engine::Canvas>()->SetRenderMode(engine::CanvasRenderMode::WorldSpace);
        o->AddComponent<engine::RectTransform>()->SetSizeDelta({2, 1});
        // Placed once it is a world-space canvas, which keeps its own transform.
        o->GetTransform().SetPosition(at);
        o->GetTransform().SetLocalScale({1, 1, 1});
        engine::Object* t = world.CreateObject("Text", o);
        t->AddComponent<engine::RectTransform>()->SetSizeDelta({2, 1});
        auto* label = t->AddComponent<engine::Label>();
        label->SetText(text);
        label->SetFontSize(0.5f);
    }
    const app::RenderList::UiText* Text(const app::RenderList& list, const std::string& text) {
        for (const auto& t : list.uiTexts)
            if (t.text == text) return &t;
        return nullptr;
    }

    engine::World world;
    app::SceneCollector collector;
    app::RenderList list;
};

TEST_F(WorldCanvasTest, LabelsShowWhereTheCameraSeesThemAndShrinkWithDistance) {
    Label("near", {0, 0, 5});
    Label("far", {0, 0, 20});
    Label("behind", {0, 0, -5});
    collector.Collect(world, list);
    const auto* nearText = Text(list, "near");
    const auto* farText = Text(list, "far");
    ASSERT_TRUE(nearText);
    ASSERT_TRUE(farText);
    EXPECT_FALSE(Text(list, "behind")) << "nothing behind the camera reaches the screen";
    // Both straight ahead: centred on the screen.
    EXPECT_NEAR(nearText->rect.x + nearText->rect.width / 2, 540, 1);
    EXPECT_NEAR(farText->rect.y + farText->rect.height / 2, 960, 1);
    // Half a unit of text is half its rect's height, wherever it stands.
    EXPECT_NEAR(nearText->pixelSize, nearText->rect.height / 2, 0.5f);
    EXPECT_NEAR(farText->pixelSize / nearText->pixelSize, 5.0f / 20.0f, 0.01f);
}

}  // namespace
