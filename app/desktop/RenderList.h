#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace app {

enum class MeshShape : int { Box = 0, Sphere, Capsule, Cylinder, Plane, Quad, Count };

// How an image's fill amount cuts it.
enum class UiFill : int { None = 0, Horizontal, Vertical, Radial };

// A pixel rectangle in screen space (origin bottom left).
struct PixelRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool Empty() const { return width <= 0 || height <= 0; }
};

// Everything one frame draws, as plain data: the collector fills it from the world, the
// renderer turns it into GL calls. Vectors keep their capacity between frames. Text and sprite
// views point into the widgets: valid until the world runs another frame.
class RenderList {
public:
    struct CameraView {
        engine::Mat4 view{1};        // world to view, left-handed, +z forward
        engine::Mat4 projection{1};  // view to clip, OpenGL depth -1..1
        engine::Vec3 position{0};
        engine::Vec4 viewport{0, 0, 1, 1};  // fractions of the screen
        engine::Color clearColor{0.19f, 0.30f, 0.47f, 1};

        // A perspective camera at a pose (for tests and the fallback view).
        static CameraView Perspective(const engine::Vec3& position, const engine::Quat& rotation, float fieldOfView,
                                      float aspect, float nearPlane = 0.3f, float farPlane = 1000);
    };
    struct Mesh {
        MeshShape shape = MeshShape::Box;
        engine::Mat4 model{1};
        engine::Color color;
        bool unlit = false;
        // Liquid volumes: fragments above this world height are dropped.
        bool clipAbove = false;
        float clipY = 0;
    };
    struct Billboard {
        engine::Vec3 position{0};
        float size = 1;
        engine::Color color;
    };
    struct RibbonPoint {
        engine::Vec3 position{0};
        float width = 0.1f;
        engine::Color color;
    };
    // A ribbon is a run of points in `ribbonPoints`.
    struct Ribbon {
        std::uint32_t first = 0;
        std::uint32_t count = 0;
    };
    // Text anchored at a world position, drawn in the overlay (damage numbers).
    struct WorldText {
        engine::Vec3 position{0};
        std::string text;
        float pixelSize = 48;
        engine::Color color;
    };
    struct UiRect {
        PixelRect rect;
        engine::Color color;
        std::string_view sprite;  // name in data/sprites without extension; empty: plain shape
        float cornerRadius = 0;
        UiFill fill = UiFill::None;
        float fillAmount = 1;
        // Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom, 1 right,
        // 2 top, 3 left.
        int fillOrigin = 0;
        bool fillClockwise = true;
        PixelRect clip;            // empty: no clip
    };
    struct UiText {
        PixelRect rect;
        std::string_view text;  // may hold <color=#rrggbb> and <size=N> tags
        float pixelSize = 36;
        engine::Color color;
        int alignX = 1;  // 0 left, 1 centre, 2 right
        int alignY = 1;  // 0 bottom, 1 middle, 2 top
        bool richText = true;
        PixelRect clip;
    };
    // One overlay item in draw order: either a rect or a text.
    struct UiItem {
        bool isText = false;
        std::uint32_t index = 0;
    };

    CameraView camera;
    bool hasCamera = false;
    std::vector<Mesh> meshes;
    std::vector<Billboard> billboards;
    std::vector<RibbonPoint> ribbonPoints;
    std::vector<Ribbon> ribbons;
    std::vector<WorldText> worldTexts;
    std::vector<UiRect> uiRects;
    std::vector<UiText> uiTexts;
    std::vector<UiItem> uiOrder;

    void Clear();
    void AddRect(UiRect rect);
    void AddText(UiText text);
};

}  // namespace app
