#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/input/RaycastResult.h"

namespace engine {

// Something the event system asks what lies under a pointer. Implemented by components (the
// event system holds them weakly), registered with EventSystem::AddRaycaster.
class IRaycaster {
public:
    virtual ~IRaycaster() = default;
    // Appends the hits at the screen point, in any order.
    virtual void Raycast(const Vec2& screenPosition, std::vector<RaycastResult>& results) = 0;
};

}  // namespace engine
