/*
 * Passes static calls through static events to the blocker in the scene, which fades its image
 * with OverlayFade. OnCreate also records the blocker and its canvas in static members, from which
 * IsPresent and InputEnabledOrder answer without an instance. OnDestroyed undoes the event
 * bindings.
 */
#include "game/tutorial/InputBlocker.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "game/tutorial/OverlayFade.h"

namespace Tavrin::Tutorial {

void InputBlocker::Enable(float alphaValue, bool play, std::function<void()> onComplete) {
    _enable.Raise(alphaValue, play, std::move(onComplete));
}
void InputBlocker::Disable(bool play, std::function<void()> onComplete) { _disable.Raise(play, std::move(onComplete)); }
void InputBlocker::Dispose() { _dispose.Raise(); }

int InputBlocker::InputEnabledOrder() {
    const engine::Canvas* canvas = _canvas.Get();
    // A canvas at order 5 gives 15; with no canvas the base is 0 and the result 10.
    return (canvas ? canvas->SortingOrder() : 0) + 10;
}

void InputBlocker::OnCreate() {
    _image = GetComponent<engine::Image>();
    if (engine::Image* image = _image.Get()) _canvas = image->GetCanvas();
    // Falls back to a canvas found through the parents when the image gave none.
    if (!_canvas) _canvas = GetObject().GetComponentInParent<engine::Canvas>();
    _current = this;
    _enable.Add(&InputBlocker::Enable_Internal, this);
    _disable.Add(&InputBlocker::Disable_Internal, this);
    _dispose.Add(&InputBlocker::Dispose_Internal, this);
}

void InputBlocker::OnDestroyed() {
    // Cleared only by the blocker it refers to: if a newer one has taken the place, destroying the
    // older one must not make IsPresent false.
    if (_current.Get() == this) _current.Reset();
    _enable.Remove(&InputBlocker::Enable_Internal, this);
    _disable.Remove(&InputBlocker::Disable_Internal, this);
    _dispose.Remove(&InputBlocker::Dispose_Internal, this);
}

void InputBlocker::Enable_Internal(float alpha, bool play, std::function<void()> onComplete) {
    OverlayFade::In(_image.Get(), alpha, play, kFadeSeconds, std::move(onComplete));
}

void InputBlocker::Disable_Internal(bool play, std::function<void()> onComplete) {
    OverlayFade::Out(_image.Get(), play, kFadeSeconds, std::move(onComplete));
}

// Kills a running fade first so it cannot alter the image afterwards, then switches off without a
// fade and clears the alpha.
void InputBlocker::Dispose_Internal() {
    if (engine::Image* image = _image.Get()) engine::Tweens::Kill(image);
    Disable_Internal(false, {});
    ResetAlpha();
}

void InputBlocker::ResetAlpha() {
    if (engine::Image* image = _image.Get()) image->SetColor(image->GetColor().WithAlpha(0));
}

}  // namespace Tavrin::Tutorial
