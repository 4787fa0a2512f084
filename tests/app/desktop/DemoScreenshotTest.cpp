/*
 * Renders the demo scene to a PNG, loads it back and checks pixels at places worked out from the
 * scene itself. The fixture supplies a 540x960 world and a temporary path. Projected object
 * positions and UI rectangles share the bottom-left origin of the image lookup, so they index
 * pixels directly. A second test covers a path that can't be written.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <stb_image.h>

#include "app/desktop/DemoScene.h"
#include "app/desktop/Screenshot.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace {

// Owns the pixels from stb_image and frees them at scope end; null, as after a failed load, is
// fine to free.
struct Image {
    int w = 0, h = 0;
    // Four bytes per pixel, top row first. At flips the row: with h = 960, y = 0 reads row 959. It
    // has no bounds check, so callers must stay inside the image.
    stbi_uc* px = nullptr;
    ~Image() { stbi_image_free(px); }
    // Screen space: origin bottom left.
    const stbi_uc* At(int x, int y) const { return px + (static_cast<std::size_t>(h - 1 - y) * w + x) * 4; }
};

class DemoScreenshot : public ::testing::Test {
protected:
    void SetUp() override {
        engine::WorldOptions o;
        o.screenWidth = 540;
        o.screenHeight = 960;
        world = std::make_unique<engine::World>(o);
        world->LoadScene(app::DemoScene::kName, app::DemoScene::Build);
        path = (std::filesystem::temp_directory_path() / ("demo_" + std::to_string(::getpid()) + ".png")).string();
    }
    // The unwritable-path test leaves no file here; removing a missing path just returns false.
    void TearDown() override { std::filesystem::remove(path); }

    engine::Vec2 Project(const char* name) {
        const engine::Vec3 p = engine::Camera::Main(*world)->WorldToScreenPoint(world->Find(name)->GetTransform().Position());
        return {p.x, p.y};
    }

    std::unique_ptr<engine::World> world;
    std::string path;
};

TEST_F(DemoScreenshot, ShowsShapesWhereTheCameraPutsThemAndTheHud) {
    const int exitCode = app::RunScreenshot(*world, path, 10);
    ASSERT_EQ(exitCode, 0);
    Image img;
    int channels = 0;
    // Asking for 4 channels fixes the pixel stride that At relies on, whatever the PNG stores;
    // channels receives the file's own count.
    img.px = stbi_load(path.c_str(), &img.w, &img.h, &channels, 4);
    ASSERT_NE(img.px, nullptr);
    EXPECT_EQ(img.w, 540);
    EXPECT_EQ(img.h, 960);

    // The quit path ran, so reproject from a fresh copy of the scene.
    world = std::make_unique<engine::World>(engine::WorldOptions{12345, 1.0 / 60, 540, 960});
    world->LoadScene(app::DemoScene::kName, app::DemoScene::Build);
    struct Spot {
        const char* object;
        int minR, maxR, minG, maxG, minB, maxB;
    };
    for (const Spot& s : {Spot{"Red Box", 110, 255, 0, 70, 0, 70}, Spot{"Blue Box", 0, 70, 0, 110, 110, 255},
                          Spot{"Sphere", 150, 255, 120, 255, 0, 80}}) {
        const engine::Vec2 at = Project(s.object);
        const stbi_uc* p = img.At(static_cast<int>(at.x), static_cast<int>(at.y));
        EXPECT_TRUE(p[0] >= s.minR && p[0] <= s.maxR && p[1] >= s.minG && p[1] <= s.maxG && p[2] >= s.minB &&
                    p[2] <= s.maxB)
            << s.object << " at " << at.x << "," << at.y << " is " << int(p[0]) << "," << int(p[1]) << "," << int(p[2]);
    }
    EXPECT_GT(Project("Red Box").x, Project("Blue Box").x);  // +x shows on the right

    // The label's rect holds white and gold text pixels over the sky.
    const engine::UiRect label = world->Find("Level Label")->GetComponent<engine::RectTransform>()->ScreenRect();
    // The two counts can't overlap: white needs blue above 230, gold needs it below 80.
    int white = 0, gold = 0;
    for (int y = static_cast<int>(label.y); y < static_cast<int>(label.y + label.height); ++y)
        for (int x = static_cast<int>(label.x); x < static_cast<int>(label.x + label.width); ++x) {
            const stbi_uc* p = img.At(x, y);
            if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++white;
            if (p[0] > 220 && p[1] > 170 && p[2] < 80) ++gold;
        }
    EXPECT_GT(white, 300);
    EXPECT_GT(gold, 100);

    // The button: green at its edge, white caption in its middle.
    const engine::UiRect button = world->Find("Play Button")->GetComponent<engine::RectTransform>()->ScreenRect();
    const stbi_uc* edge = img.At(static_cast<int>(button.x + 20), static_cast<int>(button.y + button.height / 2));
    EXPECT_GT(edge[1], 150);
    EXPECT_LT(edge[0], 90);
    // One row through the middle is enough: the caption's strokes must give more than 10 white
    // pixels along it.
    int caption = 0;
    for (int x = static_cast<int>(button.x); x < static_cast<int>(button.x + button.width); ++x) {
        const stbi_uc* p = img.At(x, static_cast<int>(button.y + button.height / 2));
        if (p[0] > 230 && p[1] > 230 && p[2] > 230) ++caption;
    }
    EXPECT_GT(caption, 10);
}

TEST_F(DemoScreenshot, UnwritablePathFailsWithTheFileNamed) {
    // Captures the log because the failure must show twice: in the return value and in an error
    // naming the path.
    engine::ScopedLogCapture log;
    world->Step();
    EXPECT_FALSE(app::RenderScreenshot(*world, "/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "/nonexistent-dir/shot.png"));
}

}  // namespace
