#pragma once

#include <cstdint>
#include <vector>

#include <GL/glcorearb.h>

namespace app {

// A framebuffer object with colour and depth, for screenshots and benchmarks.
class OffscreenTarget {
public:
    OffscreenTarget() = default;
    OffscreenTarget(const OffscreenTarget&) = delete;
    OffscreenTarget& operator=(const OffscreenTarget&) = delete;
    ~OffscreenTarget();

    // Needs a current context. False when the framebuffer is incomplete.
    bool Create(int width, int height);
    void Bind() const;
    static void BindDefault();
    int Width() const { return _width; }
    int Height() const { return _height; }
    // RGBA8 pixels, top row first (as image files store them).
    void ReadPixels(std::vector<std::uint8_t>& rgba) const;

private:
    void Release();

    GLuint _fbo = 0, _color = 0, _depth = 0;
    int _width = 0, _height = 0;
};

}  // namespace app
