/*
 * Checks how anchors, pivot, size and anchored position turn into rectangles on the screen, and
 * how points convert between screen, world and local space. Most tests use a canvas of 1080x1920
 * units at scale 1, where canvas units and pixels agree. Screen rectangles are given by their
 * bottom-left corner, with y pointing up. Later tests change the screen size, rotate the rect or
 * place the canvas in the world to show which values stay and which follow.
 */
#include <gtest/gtest.h>

#include "engine/ui/UiSystem.h"
#include "engine/ui/UiTestScene.h"

namespace {

using engine::UiRect;
using engine::Vec2;

// The tolerance leaves room for float rounding in scales such as 2/3 and in rotations.
void ExpectRect(const UiRect& r, const UiRect& expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

void ExpectVec(const Vec2& v, const Vec2& expected) {
    EXPECT_NEAR(v.x, expected.x, 1e-3f);
    EXPECT_NEAR(v.y, expected.y, 1e-3f);
}

class RectLayout : public ::testing::Test, public uitest::UiTestScene {};

TEST_F(RectLayout, AnchorsPivotAndSizePlaceTheRectInsideItsParent) {
    struct Case {
        const char* name;
        Vec2 anchorMin, anchorMax, pivot, anchored, sizeDelta;
        UiRect screen;
    };
    // Parent: 400x200 with its bottom-left corner at (100, 100).
    const Case cases[] = {
        {"centred", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 50}, {250, 175, 100, 50}},
        {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, {110, 120, 100, 50}},
        {"top-right inset", {1, 1}, {1, 1}, {1, 1}, {-10, -10}, {50, 50}, {440, 240, 50, 50}},
        {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {110, 110, 380, 180}},
        {"horizontal stretch", {0, 0.5f}, {1, 0.5f}, {0.5f, 0}, {0, 10}, {0, 40}, {100, 210, 400, 40}},
        {"pivot at top-left", {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 1}, {0, 0}, {100, 50}, {300, 150, 100, 50}},
    };
    auto* canvas = MakeCanvas("Canvas");
    auto* parent = Box("Parent", canvas, 100, 100, 400, 200);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own child, so no setting carries over from the one before.
        auto& rt = engine::RectTransform::Ensure(*world.CreateObject(c.name, parent));
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetSizeDelta(c.sizeDelta);
        rt.SetAnchoredPosition(c.anchored);
        ExpectRect(rt.ScreenRect(), c.screen);
        ExpectVec(rt.AnchoredPosition(), c.anchored);
        // The canvas is centred on the screen at scale 1.
        ExpectRect(rt.RectInCanvas(), {c.screen.x - 540, c.screen.y - 960, c.screen.width, c.screen.height});
    }
}

TEST_F(RectLayout, TheTransformStaysTheTruthForPosition) {
    auto* canvas = MakeCanvas("Canvas");
    auto& rt = Place(world.CreateObject("A", canvas), 100, 100, 50, 50);
    auto& t = rt.GetTransform();
    t.SetLocalPosition(t.LocalPosition() + engine::Vec3(5, -3, 0));
    // The anchored position is derived from the transform, so moving the transform by (5, -3)
    // turns (100, 100) into (105, 97).
    ExpectVec(rt.AnchoredPosition(), {105, 97});

    rt.SetAnchoredPosition({10, 10});
    ExpectRect(rt.ScreenRect(), {10, 10, 50, 50});
    // Changing anchors or pivot keeps the anchored position, as authored layouts expect.
    rt.SetAnchors({1, 1}, {1, 1});
    ExpectVec(rt.AnchoredPosition(), {10, 10});
    // The anchor is now the top-right corner of the canvas and the pivot is still bottom-left, so
    // the same (10, 10) lands at 1080 + 10 and 1920 + 10.
    ExpectRect(rt.ScreenRect(), {1090, 1930, 50, 50});
}

TEST_F(RectLayout, ScreenCanvasScalesByWidthAndKeepsAnchoredPositionsOnResize) {
    auto* canvas = MakeCanvas("Canvas");
    auto& corner = engine::RectTransform::Ensure(*world.CreateObject("Corner", canvas));
    corner.SetAnchors({1, 1}, {1, 1});
    corner.SetPivot({1, 1});
    corner.SetSizeDelta({100, 100});
    corner.SetAnchoredPosition({-20, -20});
    // The top-right corner less the margin of 20 and the size of 100: 1080 - 120 and 1920 - 120.
    ExpectRect(corner.ScreenRect(), {960, 1800, 100, 100});

    // A taller, narrower phone: matching the width gives 2/3 scale and a 1080x2400 canvas.
    world.SetScreenSize(720, 1600);
    auto* c = canvas->GetComponent<engine::Canvas>();
    EXPECT_NEAR(c->ScaleFactor(), 2.0f / 3.0f, 1e-5f);
    ExpectVec(c->CanvasSize(), {1080, 2400});
    const float s = 2.0f / 3.0f;
    // The canvas is now 2400 units high, so the corner sits at 2400 - 120 = 2280 units, then
    // scaled to pixels.
    ExpectRect(corner.ScreenRect(), {960 * s, 2280 * s, 100 * s, 100 * s});
    ExpectVec(corner.AnchoredPosition(), {-20, -20});

    c->SetMatchWidthOrHeight(1);  // by height: 1600 / 1920
    EXPECT_NEAR(c->ScaleFactor(), 1600.0f / 1920.0f, 1e-5f);
    // The height is back to 1920 units, and the width follows from the scale: 720 / 0.8333 = 864.
    ExpectVec(c->CanvasSize(), {864, 1920});
}

TEST_F(RectLayout, ConversionsFollowRotationAndScale) {
    auto* canvas = MakeCanvas("Canvas");
    auto& rt = engine::RectTransform::Ensure(*world.CreateObject("Bar", canvas));
    rt.SetSizeDelta({100, 20});
    rt.GetTransform().SetLocalEulerAngles({0, 0, 90});
    rt.GetTransform().SetLocalScale({2, 2, 1});

    // Long side now vertical and twice as long: it reaches 100 pixels up and 20 across.
    EXPECT_TRUE(rt.ContainsScreenPoint({540, 960 + 95}));
    EXPECT_FALSE(rt.ContainsScreenPoint({540 + 95, 960}));
    // 100x20 doubled and turned is 40 wide and 200 high around the screen centre (540, 960).
    ExpectRect(rt.ScreenRect(), {520, 860, 40, 200});

    Vec2 local;
    ASSERT_TRUE(rt.ScreenPointToLocalPoint({540, 960 + 60}, local));
    // 60 pixels up are 30 local units along the long side, since the scale is 2. Only the size is
    // checked, as the sign depends on the direction of the turn.
    EXPECT_NEAR(std::abs(local.x), 30, 1e-3f);
    EXPECT_NEAR(local.y, 0, 1e-3f);
    const engine::Vec3 world = rt.LocalPointToWorld(local);
    // On this canvas world coordinates equal screen pixels, so the round trip must return the
    // point that was asked for.
    EXPECT_NEAR(world.x, 540, 1e-3f);
    EXPECT_NEAR(world.y, 1020, 1e-3f);
    ExpectVec(rt.WorldToLocalPoint(world), local);

    // Seen edge-on there is no point of the plane under the pointer.
    rt.GetTransform().SetLocalEulerAngles({0, 90, 0});
    EXPECT_FALSE(rt.ScreenPointToLocalPoint({540, 960}, local));
}

TEST_F(RectLayout, WorldSpaceCanvasNeedsACameraProjection) {
    auto* canvas = MakeCanvas("World");
    canvas->GetComponent<engine::Canvas>()->SetRenderMode(engine::CanvasRenderMode::WorldSpace);
    auto& rt = *canvas->GetComponent<engine::RectTransform>();
    rt.SetSizeDelta({200, 100});
    canvas->GetTransform().SetPosition({0, 0, 10});
    // Without a projection a world-space canvas has no place on the screen, and its rect comes
    // back empty.
    EXPECT_EQ(rt.ScreenRect(), UiRect{});

    // An orthographic camera looking down +z, its view centred on the screen.
    world.GetSystem<engine::UiSystem>().SetCameraProjection(
        [](const engine::Vec3& w, Vec2& s) {
            s = {w.x + 540, w.y + 960};
            return true;
        },
        [](const Vec2& s, engine::Vec3& origin, engine::Vec3& dir) {
            origin = {s.x - 540, s.y - 960, -100};
            dir = {0, 0, 1};
            return true;
        });
    // 200x100 around the screen centre spans x 440 to 640, so 600 is inside and 700 is not.
    ExpectRect(rt.ScreenRect(), {440, 910, 200, 100});
    EXPECT_TRUE(rt.ContainsScreenPoint({600, 960}));
    EXPECT_FALSE(rt.ContainsScreenPoint({700, 960}));
}

}  // namespace
