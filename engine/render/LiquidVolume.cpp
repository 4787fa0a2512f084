/*
 * Keeps a liquid level within 0..1 and lists the component with the render registry while it is
 * enabled.
 */
#include "engine/render/LiquidVolume.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void LiquidVolume::OnEnabled() {
    // Fields() writes the level directly, bypassing SetLevel's clamp, so it is checked here.
    _level = std::isfinite(_level) ? math::Clamp01(_level) : 0.0f;
    GetWorld().GetSystem<RenderRegistry>().Add(this);
}

void LiquidVolume::OnDisabled() {
    if (auto* r = GetWorld().FindSystem<RenderRegistry>()) r->Remove(this);
}

void LiquidVolume::SetLevel(float level) {
    if (std::isnan(level)) return;
    _level = math::Clamp01(level);
}

}  // namespace engine
