#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class RectTransform;

enum class SliderDirection : int { LeftToRight = 0, RightToLeft, BottomToTop, TopToBottom };

// A value between min and max, shown by a fill rect (stretched to the value by its anchors) and
// a handle rect (anchored at the value), set by pressing and dragging along its own rect.
class Slider : public Component, public IPointerDownHandler, public IDragHandler {
public:
    Event<float> OnValueChanged;

    void OnCreate() override;
    void OnEnabled() override;

    float Value() const { return _value; }
    // Clamped to the range (rounded with whole numbers); raises OnValueChanged when it changes.
    void SetValue(float value);
    void SetValueWithoutNotify(float value);
    float MinValue() const { return _minValue; }
    void SetMinValue(float value);
    float MaxValue() const { return _maxValue; }
    void SetMaxValue(float value);
    bool WholeNumbers() const { return _wholeNumbers; }
    void SetWholeNumbers(bool value);
    float NormalizedValue() const;
    void SetNormalizedValue(float t);
    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value) { _interactable = value; }
    SliderDirection Direction() const { return _direction; }
    void SetDirection(SliderDirection d);
    void SetFillRect(RectTransform* rect);
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("minValue", _minValue);
        ar.Field("maxValue", _maxValue);
        ar.Field("wholeNumbers", _wholeNumbers);
        ar.Field("value", _value);
        ar.Field("interactable", _interactable);
        ar.Field("direction", _direction);
        ar.Field("fillRect", _fillRect);
        ar.Field("handleRect", _handleRect);
        _value = Constrain(_value);
    }

private:
    float Constrain(float v) const;
    void Set(float value, bool notify);
    void UpdateVisuals();
    void SetFromPointer(const PointerEventData& data);

    float _minValue = 0;
    float _maxValue = 1;
    float _value = 0;
    bool _wholeNumbers = false;
    bool _interactable = true;
    SliderDirection _direction = SliderDirection::LeftToRight;
    Ref<RectTransform> _fillRect;
    Ref<RectTransform> _handleRect;
};

}  // namespace engine
