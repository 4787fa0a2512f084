/*
 * Counts the pointers held on the button and turns clicks into OnClick, with both gated by the
 * interactable flag.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::SetInteractable(bool value) {
    _interactable = value;
    // Held presses are forgotten here, and their later releases find a zero count and change
    // nothing.
    if (!value) _pressCount = 0;
}

void Button::Press() {
    if (!_interactable || !IsActiveAndEnabled()) return;
    OnClick.Raise();
}

void Button::OnPointerDown(const PointerEventData&) {
    if (_interactable) ++_pressCount;
}

void Button::OnPointerUp(const PointerEventData&) {
    if (_pressCount > 0) --_pressCount;
}

void Button::OnPointerClick(const PointerEventData&) { Press(); }

void Button::OnDisabled() { _pressCount = 0; }

}  // namespace engine
