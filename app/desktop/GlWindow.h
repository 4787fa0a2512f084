#pragma once

#include <string>

struct SDL_Window;

namespace app {

// An SDL window with an OpenGL 3.3 core context. Hidden windows serve offscreen rendering
// (SDL_VIDEODRIVER=offscreen gives an EGL context with no display at all).
class GlWindow {
public:
    GlWindow() = default;
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;
    ~GlWindow() { Close(); }

    // Whether a real window can be shown here: a display exists and the video driver starts.
    static bool CanOpenWindow();

    // False (with an error line) when SDL or the context won't start.
    bool Open(const std::string& title, int width, int height, bool visible);
    void Close();
    bool IsOpen() const { return _context != nullptr; }

    SDL_Window* Handle() const { return _window; }
    void* Context() const { return _context; }
    void DrawableSize(int& width, int& height) const;
    void WindowSize(int& width, int& height) const;
    void Swap();

private:
    SDL_Window* _window = nullptr;
    void* _context = nullptr;
    bool _videoStarted = false;
};

}  // namespace app
