/*
 * Keeps a value within two limits and shows it by moving the anchors of a fill and a handle rect.
 * Pointer presses and drags become a fraction along the slider's own rect, then a value, and end
 * in Set like the other value changes made by setters. Set stores the value, updates the rects and
 * raises the event, in that order.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/RectTransform.h"

namespace engine {

void Slider::OnCreate() { RectTransform::Ensure(GetObject()); }

void Slider::OnEnabled() { UpdateVisuals(); }

float Slider::Constrain(float v) const {
    // NaN would pass through the clamp and compare unequal to everything, so the current value is
    // kept.
    if (std::isnan(v)) return _value;
    // The limits may be given in reverse, so they are ordered before clamping.
    const float lo = std::min(_minValue, _maxValue), hi = std::max(_minValue, _maxValue);
    v = math::Clamp(v, lo, hi);
    return _wholeNumbers ? std::round(v) : v;
}

void Slider::Set(float value, bool notify) {
    const float v = Constrain(value);
    if (v == _value) return;
    // Stored and shown before the event, so a handler that reads the slider sees the new value.
    _value = v;
    UpdateVisuals();
    if (notify) OnValueChanged.Raise(_value);
}

void Slider::SetValue(float value) { Set(value, true); }
void Slider::SetValueWithoutNotify(float value) { Set(value, false); }

void Slider::SetMinValue(float value) {
    if (!std::isfinite(value)) return;
    _minValue = value;
    Set(_value, true);
    // Set returns early when the value still fits, yet the fraction moves: 5 in 0 to 10 is 0.5,
    // but in 2 to 10 it is 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    if (!std::isfinite(value)) return;
    _maxValue = value;
    Set(_value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool value) {
    _wholeNumbers = value;
    Set(_value, true);
}

float Slider::NormalizedValue() const {
    // Equal limits would divide by zero.
    if (_minValue == _maxValue) return 0.0f;
    return math::InverseLerp(_minValue, _maxValue, _value);
}

void Slider::SetNormalizedValue(float t) {
    if (std::isnan(t)) return;
    // Reversed limits work too: from 10 to 0, a fraction of 0.25 gives 7.5.
    SetValue(math::LerpUnclamped(_minValue, _maxValue, math::Clamp01(t)));
}

void Slider::SetDirection(SliderDirection d) {
    _direction = d;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    _fillRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    _handleRect = Ref<RectTransform>(rect);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float n = NormalizedValue();
    const bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    auto axis = [&](float v) { return vertical ? Vec2(0, v) : Vec2(v, 0); };
    const Vec2 across = vertical ? Vec2(1, 0) : Vec2(0, 1);
    if (RectTransform* fill = _fillRect.Get()) {
        // At 0.3, left to right fills anchors 0 to 0.3 and right to left fills 0.7 to 1.
        const Vec2 lo = reversed ? axis(1 - n) : axis(0);
        const Vec2 hi = reversed ? axis(1) : axis(n);
        fill->SetAnchors(lo, hi + across);
    }
    if (RectTransform* handle = _handleRect.Get()) {
        const Vec2 at = axis(reversed ? 1 - n : n);
        // Both anchors meet along the slider, so the handle's length there comes from its own size
        // delta.
        handle->SetAnchors(at, at + across);
    }
}

void Slider::SetFromPointer(const PointerEventData& data) {
    if (!_interactable) return;
    RectTransform* rt = GetObject().GetComponent<RectTransform>();
    Vec2 local;
    if (!rt || !rt->ScreenPointToLocalPoint(data.position, local)) return;
    const UiRect r = rt->Rect();
    const bool vertical = _direction == SliderDirection::BottomToTop || _direction == SliderDirection::TopToBottom;
    const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
    const float extent = vertical ? r.height : r.width;
    if (extent <= 0) return;
    // In a rect from -100 to 100, a local x of -40 gives 60 / 200 = 0.3, or 0.7 when reversed.
    // Drags past an end are clamped later.
    float t = vertical ? (local.y - r.y) / extent : (local.x - r.x) / extent;
    if (reversed) t = 1 - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(const PointerEventData& data) { SetFromPointer(data); }
void Slider::OnDrag(const PointerEventData& data) { SetFromPointer(data); }

}  // namespace engine
