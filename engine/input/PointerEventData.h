#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// What a pointer handler is told. Positions are screen pixels, origin bottom left.
struct PointerEventData {
    int pointerId = 0;
    Vec2 position{0, 0};
    Vec2 pressPosition{0, 0};
    Vec2 delta{0, 0};          // movement since the previous event of this pointer
    Ref<Object> pressed;       // the object that took the press and gets every later event
    Ref<Object> hovered;       // the pressing object under the pointer now (at down and up)
    bool dragging = false;
    // A down handler may clear this to get drag events from the first movement (joysticks).
    mutable bool useDragThreshold = true;
};

}  // namespace engine
