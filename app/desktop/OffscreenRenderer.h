#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/desktop/GlWindow.h"
#include "app/desktop/OffscreenTarget.h"
#include "app/desktop/Presenter.h"
#include "monling/DataDir.h"

namespace engine {
class World;
}

namespace app {

// Renders worlds into an image with no window shown: a hidden window on the offscreen video
// driver (EGL) when there is no display, and a framebuffer object of the asked size.
class OffscreenRenderer {
public:
    OffscreenRenderer() = default;
    OffscreenRenderer(const OffscreenRenderer&) = delete;
    OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;
    ~OffscreenRenderer();

    // False (with an error line) when no GL 3.3 context can be had.
    bool Open(int width, int height, const std::string& dataDir = MONLING_DATA_DIR);
    // The same with the font baked beforehand.
    bool Open(int width, int height, const std::string& dataDir, FontAtlas font);
    bool IsOpen() const { return _open; }
    void Render(engine::World& world);
    // Blocks until the GPU is done (for timing).
    static void Finish();
    // RGBA8, top row first.
    const std::vector<std::uint8_t>& ReadPixels();
    // False (with an error naming the file) when it cannot be written.
    bool SavePng(const std::string& path);

    int Width() const { return _target.Width(); }
    int Height() const { return _target.Height(); }
    Presenter& GetPresenter() { return _presenter; }

private:
    bool OpenContext(int width, int height);

    GlWindow _window;
    OffscreenTarget _target;
    Presenter _presenter;
    std::vector<std::uint8_t> _pixels;
    bool _open = false;
};

}  // namespace app
