#include "app/desktop/Presenter.h"

#include "engine/core/World.h"

namespace app {

bool Presenter::Init(const std::string& dataDir) { return _renderer.Init(dataDir); }

bool Presenter::Init(const std::string& dataDir, FontAtlas font) { return _renderer.Init(dataDir, std::move(font)); }

void Presenter::Present(engine::World& world, int framebufferWidth, int framebufferHeight) {
    _collector.Collect(world, _list);
    _renderer.Render(_list, framebufferWidth, framebufferHeight, world.ScreenWidth(), world.ScreenHeight());
}

}  // namespace app
