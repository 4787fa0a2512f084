/*
 * Draws hand-built render lists into a 270 x 480 offscreen GL target and judges the result by
 * single pixels read back from it. The fixture opens the context, and its Draw() leaves the
 * finished frame in _pixels, which At() then reads, so a test must draw before it looks. Most
 * checks use loose colour bounds, which lighting and edge smoothing may shift a little. The last
 * test parses rich text alone and needs no GL context.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "app/desktop/OffscreenRenderer.h"
#include "app/desktop/RenderList.h"
#include "app/desktop/RichText.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace {

struct Rgba {
    int r, g, b, a;
};

class RendererTest : public ::testing::Test {
protected:
    static constexpr int kW = 270, kH = 480;

    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test draws without a
        // context.
        ASSERT_TRUE(_gl.Open(kW, kH)) << "no GL 3.3 context (Mesa llvmpipe with SDL_VIDEODRIVER=offscreen)";
    }

    // Pixel in screen space (origin bottom left).
    Rgba At(int x, int y) {
        const auto& px = _pixels;
        // The rows are stored top first while y counts from the bottom, hence the flip: y = 0
        // reads row 479 and y = 479 reads row 0. Coordinates are not checked, so they must lie
        // within kW x kH.
        const std::size_t i = (static_cast<std::size_t>(kH - 1 - y) * kW + static_cast<std::size_t>(x)) * 4;
        return {px[i], px[i + 1], px[i + 2], px[i + 3]};
    }

    // The order matters: the empty world's render binds the offscreen target and clears it, the
    // list is then drawn over that, and only then are the pixels copied out. Each call replaces
    // the previous frame in _pixels.
    void Draw(const app::RenderList& list) {
        app::GlRenderer& r = _gl.GetPresenter().Renderer();
        OffscreenTargetBind();
        r.Render(list, kW, kH, kW, kH);
        _pixels = _gl.ReadPixels();
    }
    void OffscreenTargetBind() { _gl.Render(_empty); }  // binds the target (and clears it)

    app::OffscreenRenderer _gl;
    std::vector<std::uint8_t> _pixels;
    engine::World _empty;
};

app::RenderList CameraAtOrigin() {
    app::RenderList list;
    list.hasCamera = true;
    // The unrotated camera looks along +z, so the tests put what should be seen at positive z. The
    // aspect ratio repeats kW / kH and must change with them.
    list.camera = app::RenderList::CameraView::Perspective({0, 0, 0}, engine::Quat(1, 0, 0, 0), 60,
                                                           static_cast<float>(270) / 480);
    list.camera.clearColor = {0, 0, 0, 1};
    return list;
}

app::RenderList::Mesh BoxAt(const engine::Vec3& p, const engine::Color& c) {
    app::RenderList::Mesh m;
    m.shape = app::MeshShape::Box;
    m.model = glm::translate(engine::Mat4(1), p);
    m.color = c;
    return m;
}

TEST_F(RendererTest, PositiveXIsOnTheRightAndNearerHidesFarther) {
    app::RenderList list = CameraAtOrigin();
    list.meshes.push_back(BoxAt({1.2f, 0, 5}, {1, 0, 0, 1}));   // red on the right
    list.meshes.push_back(BoxAt({-1.2f, 0, 5}, {0, 0, 1, 1}));  // blue on the left
    list.meshes.push_back(BoxAt({0, 0, 8}, {0, 1, 0, 1}));      // green far behind...
    list.meshes.push_back(BoxAt({0, 0, 4}, {1, 1, 0, 1}));      // ...a yellow one in front
    Draw(list);
    const Rgba right = At(kW * 3 / 4 + 8, kH / 2);
    const Rgba left = At(kW / 4 - 8, kH / 2);
    const Rgba centre = At(kW / 2, kH / 2);
    EXPECT_GT(right.r, 80);
    EXPECT_LT(right.b, 30);
    EXPECT_GT(left.b, 80);
    EXPECT_LT(left.r, 30);
    // Both boxes on the centre line have a strong green channel; only the near yellow one has red,
    // so red tells which of them was kept.
    EXPECT_GT(centre.r, 80);
    EXPECT_GT(centre.g, 80);
    EXPECT_LT(centre.b, 30);
    const Rgba corner = At(2, 2);  // the clear colour
    EXPECT_EQ(corner.r + corner.g + corner.b, 0);
}

TEST_F(RendererTest, SolidShapesShowTheirOutsideMirroredOrNot) {
    // Faces turned away are dropped: a shape must still show its near side, also through a
    // transform that mirrors it (which turns its triangles' winding over).
    for (const app::MeshShape shape : {app::MeshShape::Box, app::MeshShape::Sphere, app::MeshShape::Capsule,
                                       app::MeshShape::Cylinder}) {
        Rgba seen[2] = {};
        for (int mirrored = 0; mirrored < 2; ++mirrored) {
            app::RenderList list = CameraAtOrigin();
            app::RenderList::Mesh m;
            m.shape = shape;
            // A negative x scale mirrors the shape without changing its outline, as these shapes
            // are symmetric about x = 0.
            m.model = glm::scale(glm::translate(engine::Mat4(1), {0, 0, 4}), engine::Vec3(mirrored ? -1.2f : 1.2f, 1.2f, 1.2f));
            m.color = {1, 1, 1, 1};
            list.meshes.push_back(m);
            Draw(list);
            seen[mirrored] = At(kW / 2, kH / 2);
        }
        // The face toward the camera, lit from behind the camera's shoulder.
        EXPECT_GT(seen[0].r, 150) << static_cast<int>(shape);
        // Nearly equal brightness shows more than that a face was drawn: had the far inner side
        // been seen instead, or the normal been turned the wrong way, the light would fall on it
        // differently.
        EXPECT_NEAR(seen[1].r, seen[0].r, 2) << static_cast<int>(shape);
    }
}

// A solid draw big enough to go to the rasterizer in parts still shows every one of its meshes,
// the nearest (first part) and the farthest (last) alike.
TEST_F(RendererTest, ABigSolidDrawShowsEveryMesh) {
    constexpr int kSide = 10;
    app::RenderList list = CameraAtOrigin();
    for (int i = 0; i < kSide * kSide; ++i) {
        const int col = i % kSide, row = i / kSide;
        // Depth runs from 6 for the first mesh to 10.95 for the last.
        const float z = 6.0f + 0.05f * static_cast<float>(i);  // each a little farther than the last
        // Multiplying the offsets by z / 6 cancels the perspective division, so the grid looks as
        // even as if it all stood at z = 6. Subtracting 4.5 centres the ten columns and rows: at z
        // = 6 the columns run from -1.62 to 1.62.
        const float x = (static_cast<float>(col) - 4.5f) * 0.36f * z / 6, y = (static_cast<float>(row) - 4.5f) * 0.64f * z / 6;
        app::RenderList::Mesh m;
        m.shape = app::MeshShape::Sphere;
        // The size grows with z / 6 as well, which keeps far spheres about as large on screen as
        // near ones.
        m.model = glm::scale(glm::translate(engine::Mat4(1), {x, y, z}), engine::Vec3(0.3f * z / 6));
        // The colour encodes the grid place, so a mesh that is missing or drawn elsewhere is told
        // apart from its neighbours. Mesh 37 is column 7, row 3: red 0.8 and green 0.4, read back
        // as 204 and 102.
        m.color = {static_cast<float>(col + 1) / kSide, static_cast<float>(row + 1) / kSide, 1, 1};
        // Lighting would alter the encoded colour.
        m.unlit = true;
        list.meshes.push_back(m);
    }
    Draw(list);
    const auto& drawn = _gl.GetPresenter().Renderer().LastFrame();
    EXPECT_EQ(drawn.meshes, kSide * kSide);
    ASSERT_GE(drawn.triangles, 6000) << "the scene should be big enough to be drawn in parts";
    const engine::Mat4 viewProj = list.camera.projection * list.camera.view;
    for (int i = 0; i < kSide * kSide; ++i) {
        // The last column of a model matrix is its translation, here the sphere's centre.
        const engine::Vec4 c = viewProj * list.meshes[static_cast<std::size_t>(i)].model[3];
        // Dividing by w gives -1..1, which is mapped to 0..1 and then to pixels. Clip-space y
        // points up, as At() expects, so no flip is needed.
        const int px = static_cast<int>((c.x / c.w * 0.5f + 0.5f) * kW), py = static_cast<int>((c.y / c.w * 0.5f + 0.5f) * kH);
        const Rgba seen = At(px, py);
        EXPECT_NEAR(seen.r, (i % kSide + 1) * 255 / kSide, 3) << "mesh " << i;
        EXPECT_NEAR(seen.g, (i / kSide + 1) * 255 / kSide, 3) << "mesh " << i;
        EXPECT_GT(seen.b, 250) << "mesh " << i;
    }
}

TEST_F(RendererTest, LiquidIsCutAtItsLevel) {
    app::RenderList list = CameraAtOrigin();
    app::RenderList::Mesh m;
    m.shape = app::MeshShape::Sphere;
    m.model = glm::scale(glm::translate(engine::Mat4(1), {0, 0, 3}), engine::Vec3(2));
    m.color = {0, 1, 0, 1};
    m.clipAbove = true;
    // The cut goes through the sphere's centre, which is also the screen's middle row, so the two
    // samples 40 pixels below and above it fall on either side of the level.
    m.clipY = 0;  // half full
    list.meshes.push_back(m);
    Draw(list);
    EXPECT_GT(At(kW / 2, kH / 2 - 40).g, 60);  // below the level: liquid
    EXPECT_EQ(At(kW / 2, kH / 2 + 40).g, 0);   // above: empty
}

TEST_F(RendererTest, OverlayRectsFillAndClip) {
    // No camera is set: overlay rects are placed in screen pixels from the bottom left and do not
    // need one.
    app::RenderList list;
    app::RenderList::UiRect full;
    full.rect = {20, 20, 100, 40};
    full.color = {1, 0, 0, 1};
    full.fill = app::UiFill::Horizontal;
    // The rect spans x 20..120, so half of it ends at x = 70, between the samples at 40 and 100.
    full.fillAmount = 0.5f;
    list.AddRect(full);
    app::RenderList::UiRect clipped;
    clipped.rect = {20, 200, 200, 100};
    clipped.color = {0, 0, 1, 1};
    // The clip keeps x 20..70 of a rect that reaches to 220, so the sample at 150 is inside the
    // rect but outside the clip.
    clipped.clip = {20, 200, 50, 100};
    list.AddRect(clipped);
    app::RenderList::UiRect radial;
    // The centre is (200, 70). The samples (225, 95) and (175, 45) lie on opposite diagonals from
    // it, well away from the edges of the quarter.
    radial.rect = {150, 20, 100, 100};
    radial.color = {0, 1, 0, 1};
    radial.fill = app::UiFill::Radial;
    radial.fillOrigin = 2;  // from the top, clockwise: a quarter covers the top-right
    radial.fillAmount = 0.25f;
    list.AddRect(radial);
    Draw(list);
    EXPECT_GT(At(40, 40).r, 200);   // inside the filled half
    EXPECT_LT(At(100, 40).r, 60);   // past the fill
    EXPECT_GT(At(40, 250).b, 200);  // inside the clip
    EXPECT_LT(At(150, 250).b, 60);  // clipped away
    EXPECT_GT(At(225, 95).g, 200);  // top right quarter
    EXPECT_LT(At(175, 45).g, 60);   // bottom left: not yet filled
}

TEST_F(RendererTest, TextDrawsGlyphPixelsInItsColour) {
    ASSERT_TRUE(_gl.GetPresenter().Renderer().Font().Loaded()) << "the font atlas did not load (see the log above)";
    app::RenderList list;
    app::RenderList::UiText t;
    t.rect = {0, 200, kW, 80};
    // The first word takes its colour from a tag and keeps the base size, the second takes its
    // size from a tag and keeps the base white.
    t.text = "<color=#ff0000>HI</color> <size=20>there</size>";
    t.pixelSize = 60;
    t.color = {1, 1, 1, 1};
    list.AddText(t);
    Draw(list);
    int red = 0, white = 0;
    for (int y = 200; y < 280; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgba p = At(x, y);
            // Blended glyph edges miss both thresholds, so only nearly solid pixels are counted.
            if (p.r > 200 && p.g < 60) ++red;
            if (p.r > 200 && p.g > 200 && p.b > 200) ++white;
        }
    EXPECT_GT(red, 100) << "white pixels: " << white;
    EXPECT_GT(white, 20) << "red pixels: " << red;
    EXPECT_GT(_gl.GetPresenter().Renderer().MeasureText("HI", 60), _gl.GetPresenter().Renderer().MeasureText("H", 60));
}

TEST(RichText, TagsSetColourAndSizeAndBadTagsStayText) {
    std::vector<app::RichText::Glyph> out;
    const engine::Color white = engine::Color::White();
    // Closing a tag brings back what held before it: d is white and 30 again after both tags have
    // ended.
    app::RichText::Parse("a<color=#00ff00>b<size=10>c</size></color>d", white, 30, out);
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[1].color, engine::Color(0, 1, 0, 1));
    EXPECT_EQ(out[2].size, 10);
    EXPECT_EQ(out[3].color, white);
    EXPECT_EQ(out[3].size, 30);

    struct Case {
        const char* text;
        std::size_t glyphs;
    };
    // A tag that is unknown or has a bad value counts letter by letter: the 3 characters of <u>
    // plus x make 4, and the 15 of the bad colour tag plus x make 16. Closing tags with nothing
    // open, and the bold tags, yield no glyphs.
    for (const Case c : {Case{"<u>x", 4}, Case{"<color=#zzzzzz>x", 16}, Case{"<size=-3>x", 10}, Case{"1 < 2", 5},
                         Case{"</color></size><b>x</b>", 1}, Case{"\xC3\xA9\xFF", 2}}) {
        // Parse replaces what out held; otherwise the counts would add up from case to case.
        app::RichText::Parse(c.text, white, 30, out);
        EXPECT_EQ(out.size(), c.glyphs) << c.text;
    }
    // These two read what the last case left in out, so that case must stay last: a two-byte
    // character, then a stray byte that becomes the replacement character.
    EXPECT_EQ(out[0].codepoint, U'\u00e9');
    EXPECT_EQ(out[1].codepoint, U'\uFFFD');
}

}  // namespace
