/*
 * Declares a dimming overlay with a static face and an instance behind it. Callers use the static
 * functions and the Clicked event and need no reference to the component; private events carry
 * each call to the matching _Internal method.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace Tavrin::Tutorial {

// A clickable dimming background, driven by static calls that reach the one in the scene (and do
// nothing without one).
class BackgroundBlacken : public engine::Component, public engine::IPointerDownHandler, public engine::IPointerClickHandler {
public:
    // Length of a played fade, in or out, in seconds.
    static constexpr float kFadeSeconds = 0.4f;

    // Static, so subscriptions outlast the scene's background; a listener must remove itself
    // before it is destroyed.
    static inline engine::Event<> Clicked;

    // With play set, the alpha is reached over kFadeSeconds; otherwise it is applied at once.
    static void Enable(float alphaValue, bool play, std::function<void()> onComplete = {});
    static void Disable(bool play, std::function<void()> onComplete = {});
    static void SetSortOrder(int order);
    static void Dispose();

    void OnCreate() override;
    void OnDestroyed() override;
    // The press stops here.
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerClick(const engine::PointerEventData& data) override;

    // Null until OnCreate has run, or when the object has no image.
    engine::Image* GetImage() const { return _image.Get(); }

private:
    static inline engine::Event<float, bool, std::function<void()>> _enable;
    static inline engine::Event<bool, std::function<void()>> _disable;
    static inline engine::Event<> _dispose;
    static inline engine::Event<int> _setSortOrder;

    void Enable_Internal(float alpha, bool play, std::function<void()> onComplete);
    void Disable_Internal(bool play, std::function<void()> onComplete);
    void SetSortOrder_Internal(int order);
    void Dispose_Internal();
    void ResetAlpha();

    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::Image> _image;
    // The canvas order found at creation, which Dispose puts back.
    int _defaultSortOrder = 0;
};

}  // namespace Tavrin::Tutorial
