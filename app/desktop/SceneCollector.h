#pragma once

#include <vector>

#include "app/desktop/RenderList.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {
class World;
}

namespace app {

// Reads what the world shows into a RenderList: the main camera, mesh renderers, particles,
// trails, liquid volumes, damage numbers and the canvases' draw list. Reads only; the render
// components keep their own state.
class SceneCollector {
public:
    SceneCollector();
    void Collect(engine::World& world, RenderList& out);

private:
    void CollectUi(engine::World& world, RenderList& out);

    std::vector<engine::UiDrawItem> _uiItems;
};

}  // namespace app
