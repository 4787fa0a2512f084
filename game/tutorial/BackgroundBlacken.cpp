#include "game/tutorial/BackgroundBlacken.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"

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
    if (engine::Canvas* canvas = _canvas.Get()) _defaultSortOrder = canvas->SortingOrder();
    _enable.Add(&BackgroundBlacken::Enable_Internal, this);
    _disable.Add(&BackgroundBlacken::Disable_Internal, this);
    _setSortOrder.Add(&BackgroundBlacken::SetSortOrder_Internal, this);
    _dispose.Add(&BackgroundBlacken::Dispose_Internal, this);
}

void BackgroundBlacken::OnDestroyed() {
    _enable.Remove(&BackgroundBlacken::Enable_Internal, this);
    _disable.Remove(&BackgroundBlacken::Disable_Internal, this);
    _setSortOrder.Remove(&BackgroundBlacken::SetSortOrder_Internal, this);
    _dispose.Remove(&BackgroundBlacken::Dispose_Internal, this);
}

void BackgroundBlacken::OnPointerDown(const engine::PointerEventData& /*data*/) {}

void BackgroundBlacken::OnPointerClick(const engine::PointerEventData& /*data*/) { Clicked.Raise(); }

void BackgroundBlacken::Enable_Internal(float alpha, bool play, std::function<void()> onComplete) {
    engine::Image* image = _image.Get();
    if (!image) return;
    image->SetEnabled(true);
    engine::Tweens::Kill(image);
    if (!play) {
        image->SetColor(image->GetColor().WithAlpha(alpha));
        return;
    }
    engine::Tween fade = engine::Tweens::FadeTo(*image, alpha, kFadeSeconds).SetRealTime();
    if (onComplete) fade.OnComplete(std::move(onComplete));
}

void BackgroundBlacken::Disable_Internal(bool play, std::function<void()> onComplete) {
    engine::Image* image = _image.Get();
    if (!image) return;
    engine::Tweens::Kill(image);
    if (!play) {
        image->SetColor(image->GetColor().WithAlpha(0));
        image->SetEnabled(false);
        return;
    }
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::FadeTo(*image, 0.0f, kFadeSeconds).SetRealTime().OnComplete([ref, onComplete = std::move(onComplete)] {
        if (engine::Image* i = ref.Get()) i->SetEnabled(false);
        if (onComplete) onComplete();
    });
}

void BackgroundBlacken::SetSortOrder_Internal(int order) {
    if (engine::Canvas* canvas = _canvas.Get()) canvas->SetSortingOrder(order);
}

void BackgroundBlacken::Dispose_Internal() {
    if (engine::Image* image = _image.Get()) engine::Tweens::Kill(image);
    Disable_Internal(false, {});
    SetSortOrder_Internal(_defaultSortOrder);
    ResetAlpha();
}

void BackgroundBlacken::ResetAlpha() {
    if (engine::Image* image = _image.Get()) image->SetColor(image->GetColor().WithAlpha(0));
}

}  // namespace Tavrin::Tutorial
