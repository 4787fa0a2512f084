#pragma once

#include "engine/tween/TweenHandle.h"

namespace engine {

// A handle to one tween (or, converted from a Sequence, to a sequence).
class Tween : public TweenOptions<Tween> {
public:
    Tween() = default;
    // Any handle, seen as a plain tween (a sequence included).
    explicit Tween(const TweenHandle& handle) : TweenOptions<Tween>() {
        static_cast<TweenHandle&>(*this) = handle;
    }
};

}  // namespace engine
