#pragma once

#include "engine/core/Component.h"
#include "engine/input/IRaycaster.h"

namespace engine {

// Lets the event system hit the graphics of the canvas on its object (nested canvases included,
// unless they carry a raycaster of their own). Registers itself while enabled.
class GraphicRaycaster : public Component, public IRaycaster {
public:
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    void Raycast(const Vec2& screenPosition, std::vector<RaycastResult>& results) override;

    template <class Archive>
    void Fields(Archive&) {}
};

}  // namespace engine
