#pragma once

#include <array>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;

enum class UiDrawKind : int { Image = 0, RawImage, Label };

enum class ImageType : int { Simple = 0, Filled };
enum class FillMethod : int { Horizontal = 0, Vertical, Radial90, Radial180, Radial360 };
// Where a fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial: 0 bottom,
// 1 right, 2 top, 3 left (radial 90 uses the corners: 0 bottom left, 1 top left, 2 top right,
// 3 bottom right).
enum class TextAlignment : int {
    TopLeft = 0, TopCenter, TopRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    BottomLeft, BottomCenter, BottomRight,
};

// One graphic to draw, as listed by UiSystem::CollectDrawList. Views (spriteName, text, ...)
// point into the widget and are valid until the widget changes or the world runs another frame.
struct UiDrawItem {
    UiDrawKind kind = UiDrawKind::Image;
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;       // the canvas whose sorting order places this item
    int sortingOrder = 0;
    bool worldSpace = false;  // drawn in 3D from worldCorners; screenRect only when projectable
    std::array<Vec3, 4> worldCorners{};  // bottom left, top left, top right, bottom right
    UiRect screenRect;        // bounds in screen pixels
    Color color;
    bool clipped = false;     // inside a mask: draw only within clipRect (screen pixels)
    UiRect clipRect;

    // Image
    std::string_view spriteName;
    ImageType imageType = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    int fillOrigin = 0;
    float fillAmount = 1;
    bool fillClockwise = true;
    bool preserveAspect = false;

    // Raw image
    std::string_view textureName;
    UiRect uvRect{0, 0, 1, 1};

    // Label: rich-text tags are left in the text for the presenter to interpret.
    std::string_view text;
    std::string_view fontName;
    float fontSize = 0;
    TextAlignment alignment = TextAlignment::TopLeft;
    bool richText = true;
};

}  // namespace engine
