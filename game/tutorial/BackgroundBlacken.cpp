/*
 * Turns static calls into work on the scene's dimming image by way of private static events.
 * OnCreate binds the component's handlers to these events and OnDestroyed removes them, so a call
 * outside that span reaches nobody. The handlers leave fading to OverlayFade and change the
 * sorting order on the component's own canvas.
 */
#include "game/tutorial/BackgroundBlacken.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "game/tutorial/OverlayFade.h"

namespace Tavrin::Tutorial {

void BackgroundBlacken::Enable(float alphaValue, bool play, std::function<void()> onComplete) {
    _enable.Raise(alphaValue, play, std::move(onComplete));
}
void BackgroundBlacken::Disable(bool play, std::function<void()> onComplete) { _disable.Raise(play, std::move(onComplete)); }
void BackgroundBlacken::SetSortOrder(int order) { _setSortOrder.Raise(order); }
void BackgroundBlacken::Dispose() { _dispose.Raise(); }

void BackgroundBlacken::OnCreate() {
    _image = GetComponent<engine::Image>();
    _canvas = GetComponent<engine::Canvas>();
    // Read before the handlers are bound, so no SetSortOrder call can have changed it through this
    // component yet. Without a canvas it stays 0.
    if (engine::Canvas* canvas = _canvas.Get()) _defaultSortOrder = canvas->SortingOrder();
    _enable.Add(&BackgroundBlacken::Enable_Internal, this);
    _disable.Add(&BackgroundBlacken::Disable_Internal, this);
    _setSortOrder.Add(&BackgroundBlacken::SetSortOrder_Internal, this);
    _dispose.Add(&BackgroundBlacken::Dispose_Internal, this);
}

// The events are static and outlive the component; a handler left bound would be called on a
// destroyed object. Each Add in OnCreate needs its Remove here.
void BackgroundBlacken::OnDestroyed() {
    _enable.Remove(&BackgroundBlacken::Enable_Internal, this);
    _disable.Remove(&BackgroundBlacken::Disable_Internal, this);
    _setSortOrder.Remove(&BackgroundBlacken::SetSortOrder_Internal, this);
    _dispose.Remove(&BackgroundBlacken::Dispose_Internal, this);
}

void BackgroundBlacken::OnPointerDown(const engine::PointerEventData& /*data*/) {}

void BackgroundBlacken::OnPointerClick(const engine::PointerEventData& /*data*/) { Clicked.Raise(); }

void BackgroundBlacken::Enable_Internal(float alpha, bool play, std::function<void()> onComplete) {
    OverlayFade::In(_image.Get(), alpha, play, kFadeSeconds, std::move(onComplete));
}

void BackgroundBlacken::Disable_Internal(bool play, std::function<void()> onComplete) {
    OverlayFade::Out(_image.Get(), play, kFadeSeconds, std::move(onComplete));
}

void BackgroundBlacken::SetSortOrder_Internal(int order) {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetSortingOrder(order);
}

// Returns the background to its resting state without a fade. The running tween is killed first,
// since it could otherwise go on changing the image after the reset.
void BackgroundBlacken::Dispose_Internal() {
    if (engine::Image* image = _image.Get()) engine::Tweens::Kill(image);
    Disable_Internal(false, {});
    SetSortOrder_Internal(_defaultSortOrder);
    ResetAlpha();
}

// Only the alpha changes; the tint set on the image is kept.
void BackgroundBlacken::ResetAlpha() {
    if (engine::Image* image = _image.Get()) image->SetColor(image->GetColor().WithAlpha(0));
}

}  // namespace Tavrin::Tutorial
