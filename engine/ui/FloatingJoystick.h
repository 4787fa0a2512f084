#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

class RectTransform;

// An on-screen stick that appears where the finger goes down. Put it on a touch area (an object
// with a raycast-target graphic); the background is hidden until a press, then shown centred at
// the touch; the handle (a child of the background, centre-anchored) follows the finger within
// the background's radius. Horizontal and Vertical are in -1..1 and 0 while nothing presses.
class FloatingJoystick : public Component, public IPointerDownHandler, public IDragHandler, public IPointerUpHandler {
public:
    void OnCreate() override;
    void OnDisabled() override;

    float Horizontal() const { return _input.x; }
    float Vertical() const { return _input.y; }
    Vec2 Direction() const { return _input; }
    bool IsHeld() const { return _pointerId >= 0; }

    void SetBackground(RectTransform* background);
    void SetHandle(RectTransform* handle);
    // How far the handle travels, as a fraction of the background radius.
    float HandleRange() const { return _handleRange; }
    void SetHandleRange(float range);
    // Inputs shorter than this (fraction of the radius) read as zero.
    float DeadZone() const { return _deadZone; }
    void SetDeadZone(float zone);

    void OnPointerDown(const PointerEventData& data) override;
    void OnDrag(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("background", _background);
        ar.Field("handle", _handle);
        ar.Field("handleRange", _handleRange);
        ar.Field("deadZone", _deadZone);
        SetHandleRange(_handleRange);
        SetDeadZone(_deadZone);
    }

private:
    void Release();
    void UpdateInput(const Vec2& screen);

    Ref<RectTransform> _background;
    Ref<RectTransform> _handle;
    float _handleRange = 1;
    float _deadZone = 0;
    Vec2 _input{0, 0};
    Vec2 _centre{0, 0};  // screen pixels
    int _pointerId = -1;
};

}  // namespace engine
