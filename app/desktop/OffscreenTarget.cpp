/*
 * Owns a framebuffer object with a colour and a depth renderbuffer, and copies its colour out as
 * top-down RGBA8. Create replaces whatever was held before and leaves the new framebuffer bound.
 * Release, ReadPixels and the destructor take a zero name to mean that nothing is there. The GL
 * calls need the context that made the objects to be current.
 */
#include "app/desktop/OffscreenTarget.h"

#include <cstring>

namespace app {

OffscreenTarget::~OffscreenTarget() { Release(); }

void OffscreenTarget::Release() {
    if (_fbo) glDeleteFramebuffers(1, &_fbo);
    if (_color) glDeleteRenderbuffers(1, &_color);
    if (_depth) glDeleteRenderbuffers(1, &_depth);
    // Zeroed names make a second Release a no-op, as when the destructor follows a failed Create.
    _fbo = _color = _depth = 0;
}

bool OffscreenTarget::Create(int width, int height) {
    Release();
    _width = width;
    _height = height;
    glGenFramebuffers(1, &_fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _fbo);
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    const bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // The names are dropped, but Width and Height keep the size that was asked for.
    if (!ok) Release();
    return ok;
}

void OffscreenTarget::Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, _fbo); }

void OffscreenTarget::BindDefault() { glBindFramebuffer(GL_FRAMEBUFFER, 0); }

void OffscreenTarget::ReadPixels(std::vector<std::uint8_t>& rgba) const {
    const std::size_t row = static_cast<std::size_t>(_width) * 4;
    // Sized before the test below, so the caller gets width * height * 4 bytes even when nothing
    // is read into them; 1920x1080 takes 8294400.
    rgba.resize(row * static_cast<std::size_t>(_height));
    if (!_fbo) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _fbo);
    // Rows are packed with no padding, which the row arithmetic below relies on.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, _width, _height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first.
    std::vector<std::uint8_t> swap(row);
    // Rows are swapped in pairs from the outside in. With height 5, rows 0 and 4 and then 1 and 3
    // change places, and row 2 stays.
    for (int y = 0; y < _height / 2; ++y) {
        std::uint8_t* a = rgba.data() + static_cast<std::size_t>(y) * row;
        std::uint8_t* b = rgba.data() + static_cast<std::size_t>(_height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

}  // namespace app
