#include "app/desktop/Presenter.h"

#include "engine/core/World.h"

namespace app {

bool Presenter::Init(const std::string& dataDir) { return _renderer.Init(dataDir); }

bool Presenter::Init(const std::string& dataDir, FontAtlas font) { return _renderer.Init(dataDir, std::move(font)); }

void Presenter::Present(engine::World& world, int framebufferWidth, int framebufferHeight) {
    // The canvases are read while llvmpipe's threads fill in the 3D view.
    _collector.CollectScene(world, _list);
    _renderer.RenderScene(_list, framebufferWidth, framebufferHeight);
    _collector.CollectUi(world, _list);
    _renderer.RenderOverlay(_list, framebufferWidth, framebufferHeight, world.ScreenWidth(), world.ScreenHeight());
}

}  // namespace app
