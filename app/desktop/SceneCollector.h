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
    // Clears the list and fills all of it.
    void Collect(engine::World& world, RenderList& out);
    // The same in two steps: clears the list and fills the camera, the 3D view and the world
    // texts; then adds the canvases (which lay out the UI as they go, after the 3D is read).
    void CollectScene(engine::World& world, RenderList& out);
    void CollectUi(engine::World& world, RenderList& out);

private:

    std::vector<engine::UiDrawItem> _uiItems;
};

}  // namespace app
