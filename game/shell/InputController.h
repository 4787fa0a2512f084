#pragma once

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/input/PointerHandlers.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/Image.h"
#include "game/core/Singleton.h"


// The play area's pointer and drag events, republished as game-wide events while input is on.
// Sits on a full-screen raycast catcher image. Positions are screen pixels with z = 0.
class InputController : public Singleton<InputController>,
                        public engine::IBeginDragHandler,
                        public engine::IEndDragHandler,
                        public engine::IDragHandler,
                        public engine::IPointerDownHandler,
                        public engine::IPointerUpHandler {
public:
    static inline engine::Event<> PointerDown;
    static inline engine::Event<engine::Vec3> PointerUp;
    static inline engine::Event<engine::Vec3> DragBegin;
    static inline engine::Event<engine::Vec3> Dragging;
    static inline engine::Event<engine::Vec3> DragEnd;

    // The joystick that follows the switch; may be empty.
    engine::Ref<engine::FloatingJoystick> floatingJoystick;
    bool isActive = true;

    // Copies the multi-touch switch into the event system; skips the base's duplicate check.
    void OnCreate() override;

    void OnBeginDrag(const engine::PointerEventData& data) override;
    void OnEndDrag(const engine::PointerEventData& data) override;
    void OnDrag(const engine::PointerEventData& data) override;
    void OnPointerDown(const engine::PointerEventData& data) override;
    void OnPointerUp(const engine::PointerEventData& data) override;

    // Input on or off; an attached joystick is switched with it.
    void Toggle(bool on);
    engine::FloatingJoystick* GetFloatingJoystick() const { return floatingJoystick.Get(); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_raycastCatcher", _raycastCatcher);
        ar.Field("_multiTouchEnabled", _multiTouchEnabled);
        ar.Field("floatingJoystick", floatingJoystick);
    }

private:
    static engine::Vec3 ScreenPoint(const engine::PointerEventData& data) {
        return {data.position.x, data.position.y, 0.0f};
    }

    engine::Ref<engine::Image> _raycastCatcher;
    bool _multiTouchEnabled = false;
};
