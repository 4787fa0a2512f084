#pragma once

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class Collider;
class Object;

// The result of a ray that struck a collider. Weak handles, so a hit kept for later tests as
// null once what it struck is gone.
struct RaycastHit {
    Ref<Collider> collider;
    Ref<Object> object;
    Vec3 point{0};
    Vec3 normal{0};
    float distance = 0;
};

}  // namespace engine
