/*
 * Draws worlds into a framebuffer object and reads the image back or saves it as a PNG. Open makes
 * the context, then the target, then the presenter's GL resources, and sets _open only when all
 * three succeeded; until then Render does nothing. ReadPixels and SavePng share the _pixels
 * buffer, so the next read overwrites what an earlier returned reference shows.
 */
#include "app/desktop/OffscreenRenderer.h"

#include <SDL.h>
#include <fmt/format.h>

#include "app/desktop/PngWriter.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace app {

// Members are destroyed in reverse order of declaration, so _target deletes its GL objects before
// _window goes.
OffscreenRenderer::~OffscreenRenderer() = default;

bool OffscreenRenderer::Open(int width, int height, const std::string& dataDir) {
    // The context has to come first, because the presenter's Init needs a current one; || skips
    // Init when it failed.
    if (!OpenContext(width, height) || !_presenter.Init(dataDir)) return false;
    _open = true;
    return true;
}

bool OffscreenRenderer::Open(int width, int height, const std::string& dataDir, FontAtlas font) {
    if (!OpenContext(width, height) || !_presenter.Init(dataDir, std::move(font))) return false;
    _open = true;
    return true;
}

bool OffscreenRenderer::OpenContext(int width, int height) {
    if (width <= 0 || height <= 0 || width > 16384 || height > 16384) {
        engine::Log::Error(fmt::format("offscreen image size {}x{} is out of range", width, height));
        return false;
    }
    // With no display, the offscreen driver gives a context all the same. An explicit
    // SDL_VIDEODRIVER wins over this.
    const bool pickDriver = !GlWindow::CanOpenWindow();
    if (pickDriver) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // The window's size does not affect the image, which is drawn into _target.
    const bool opened = _window.Open("monling-run (offscreen)", 64, 64, false);
    // Reset on failure too, so that the driver choice does not carry over to a later video start.
    if (pickDriver) SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!opened) return false;
    if (!_target.Create(width, height)) {
        engine::Log::Error(fmt::format("offscreen framebuffer {}x{} could not be made", width, height));
        return false;
    }
    return true;
}

void OffscreenRenderer::Render(engine::World& world) {
    if (!_open) return;
    _target.Bind();
    _presenter.Present(world, _target.Width(), _target.Height());
}

void OffscreenRenderer::Finish() { glFinish(); }

const std::vector<std::uint8_t>& OffscreenRenderer::ReadPixels() {
    _target.ReadPixels(_pixels);
    return _pixels;
}

bool OffscreenRenderer::SavePng(const std::string& path) {
    ReadPixels();
    // Before Open the target is 0 by 0, so the buffer is empty and no file is written.
    if (_pixels.empty() || !WritePng(path, Width(), Height(), _pixels.data())) {
        engine::Log::Error(fmt::format("screenshot '{}' could not be written", path));
        return false;
    }
    return true;
}

}  // namespace app
