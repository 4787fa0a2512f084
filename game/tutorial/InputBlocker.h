#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tavrin::Tutorial {

// A full-screen image that swallows input below its canvas and can shade the screen. Driven by
// static calls, which reach the blocker in the scene (and do nothing without one).
class InputBlocker : public engine::Component {
public:
    static constexpr float kFadeSeconds = 0.4f;

    // Played: fade to the alpha, then the callback. Not played: the alpha at once, no callback.
    static void Enable(float alphaValue, bool play, std::function<void()> onComplete = {});
    // Played: fade out, switch the image off, then the callback. Not played: at once, no callback.
    static void Disable(bool play, std::function<void()> onComplete = {});
    static void Dispose();
    // Ten above the blocker's canvas: the order focused elements are lifted to.
    static int InputEnabledOrder();
    // A blocker is in the scene for the static calls to reach.
    static bool IsPresent() { return static_cast<bool>(_current); }

    void OnCreate() override;
    void OnDestroyed() override;

    engine::Image* GetImage() const { return _image.Get(); }

private:
    static inline engine::Event<float, bool, std::function<void()>> _enable;
    static inline engine::Event<bool, std::function<void()>> _disable;
    static inline engine::Event<> _dispose;
    static inline engine::Ref<engine::Canvas> _canvas;
    static inline engine::Ref<InputBlocker> _current;

    void Enable_Internal(float alpha, bool play, std::function<void()> onComplete);
    void Disable_Internal(bool play, std::function<void()> onComplete);
    void Dispose_Internal();
    void ResetAlpha();

    engine::Ref<engine::Image> _image;
};

}  // namespace Tavrin::Tutorial
