#pragma once

#include <string>

#include "app/desktop/GlRenderer.h"
#include "app/desktop/RenderList.h"
#include "app/desktop/SceneCollector.h"

namespace engine {
class World;
}

namespace app {

// Shows a world: collects what it holds and draws it into the bound framebuffer.
class Presenter {
public:
    // Needs a current GL context.
    bool Init(const std::string& dataDir);
    // With a font baked beforehand (on another thread while the window opened).
    bool Init(const std::string& dataDir, FontAtlas font);
    void Present(engine::World& world, int framebufferWidth, int framebufferHeight);

    GlRenderer& Renderer() { return _renderer; }
    const RenderList& LastList() const { return _list; }

private:
    GlRenderer _renderer;
    SceneCollector _collector;
    RenderList _list;
};

}  // namespace app
