#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Object;

// One thing under a screen point. The event system puts the highest sorting order first, then
// the highest depth (later in draw order), then the nearest.
struct RaycastResult {
    Ref<Object> object;
    int sortingOrder = 0;
    int depth = 0;
    float distance = 0;
    Vec2 screenPosition{0, 0};
    Vec3 worldPosition{0, 0, 0};
};

}  // namespace engine
