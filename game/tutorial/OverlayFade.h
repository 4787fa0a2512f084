#pragma once

#include <functional>

namespace engine {
class Image;
}

namespace Tavrin::Tutorial {

// The fade shared by the tutorial's full-screen overlays (the dimmed background and the input
// blocker): in real time, killing any fade still running on the image first.
struct OverlayFade {
    static void In(engine::Image* image, float alpha, bool play, float seconds, std::function<void()> onComplete);
    // Fades to clear, then switches the image off.
    static void Out(engine::Image* image, bool play, float seconds, std::function<void()> onComplete);
};

}  // namespace Tavrin::Tutorial
