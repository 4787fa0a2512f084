/*
 * Passes pointer callbacks on as static events, with isActive checked at every callback. Toggle
 * can therefore cut a gesture short: if input goes off in mid-drag, the release raises neither
 * DragEnd nor PointerUp, and listeners can't rely on a matching end.
 */
#include "game/shell/InputController.h"

#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"

void InputController::OnCreate() { GetWorld().GetSystem<engine::EventSystem>().SetMultiTouch(_multiTouchEnabled); }

void InputController::OnBeginDrag(const engine::PointerEventData& data) {
    if (isActive) DragBegin.Raise(ScreenPoint(data));
}

void InputController::OnEndDrag(const engine::PointerEventData& data) {
    if (isActive) DragEnd.Raise(ScreenPoint(data));
}

void InputController::OnDrag(const engine::PointerEventData& data) {
    if (isActive) Dragging.Raise(ScreenPoint(data));
}

void InputController::OnPointerDown(const engine::PointerEventData&) {
    if (isActive) PointerDown.Raise();
}

void InputController::OnPointerUp(const engine::PointerEventData& data) {
    if (isActive) PointerUp.Raise(ScreenPoint(data));
}

void InputController::Toggle(bool on) {
    // Set even when no joystick is attached, since the handlers above depend on this flag alone.
    isActive = on;
    // The joystick's gate: a disabled joystick takes no presses and hides its background.
    if (engine::FloatingJoystick* joystick = floatingJoystick.Get()) joystick->SetEnabled(on);
}
