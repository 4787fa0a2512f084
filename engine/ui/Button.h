#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

// Raises OnClick when a press on it is released over it while it is interactable. Its graphic
// (an image on the same object or a child) still catches presses when it is not interactable,
// so nothing beneath is clicked through it.
class Button : public Component, public IPointerDownHandler, public IPointerUpHandler, public IPointerClickHandler {
public:
    // Listeners: OnClick.Add(&C::Method, obj) and OnClick.Remove(&C::Method, obj) by identity,
    // tokens from OnClick.Subscribe, RemoveAllListeners() to drop them all.
    Event<> OnClick;

    void RemoveAllListeners() { OnClick.Clear(); }

    bool Interactable() const { return _interactable; }
    void SetInteractable(bool value);
    // Held down by a pointer right now.
    bool IsPressed() const { return _pressCount > 0; }
    // Raises the click as a tap would (when interactable and enabled).
    void Press();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnPointerClick(const PointerEventData& data) override;
    void OnDisabled() override;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("interactable", _interactable);
    }

private:
    bool _interactable = true;
    int _pressCount = 0;
};

}  // namespace engine
