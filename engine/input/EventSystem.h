#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/IRaycaster.h"
#include "engine/input/PointerEventData.h"

namespace engine {

// Routes device pointer events to the objects under them. Down, move and up are queued as they
// arrive (screen pixels, origin bottom left) and dispatched in the frame's input phase:
// - a down goes to the topmost raycast hit, or to its nearest ancestor that handles presses;
// - that object then gets up, click (only when released over it) and, once the pointer has moved
//   at least DragThreshold pixels from the press, begin drag, at most one drag per frame, and
//   end drag, wherever the pointer goes;
// - a press on an object with drag handlers is no longer a click once its drag began;
// - with multi-touch off, a second pointer is ignored while the first one is down.
// Per object, every enabled component implementing the handler interface receives the event; an
// exception thrown by one is logged and the others still run.
class EventSystem final : public WorldSystem {
public:
    explicit EventSystem(World& world);

    void OnPhase(FramePhase phase) override;
    std::uint32_t Phases() const override { return PhaseBit(FramePhase::Input); }

    // Device input, queued for the next input phase (events queued during dispatch wait a frame).
    void PointerDown(int pointerId, const Vec2& screenPosition);
    void PointerMove(int pointerId, const Vec2& screenPosition);
    void PointerUp(int pointerId, const Vec2& screenPosition);

    bool MultiTouch() const { return _multiTouch; }
    void SetMultiTouch(bool enabled) { _multiTouch = enabled; }
    float DragThreshold() const { return _dragThreshold; }
    void SetDragThreshold(float pixels);

    void AddRaycaster(IRaycaster* raycaster);
    void RemoveRaycaster(IRaycaster* raycaster);
    std::size_t RaycasterCount() const;

    // Every hit at the point, topmost first.
    void RaycastAll(const Vec2& screenPosition, std::vector<RaycastResult>& results);
    // Numbers the RaycastAll calls (from 1): nothing changes the scene while one asks its
    // raycasters, so they may share what they work out within one number.
    std::uint64_t RaycastPass() const { return _inRaycastAll ? _raycastPass : 0; }
    bool IsPointerOverUi(const Vec2& screenPosition);

    bool IsPointerDown(int pointerId) const;
    int PressedPointerCount() const;
    // The object that took the pointer's press; null when none or it is gone.
    Object* PressedObject(int pointerId) const;
    // Ends every press at once (up and end drag, no click), e.g. when the app loses focus.
    void CancelAllPointers();

    // The object that would take a press at the point: the topmost hit or its nearest ancestor
    // that handles presses; null when nothing there handles presses.
    Object* FindPressTarget(const Vec2& screenPosition);

    static constexpr std::size_t kMaxQueuedEvents = 256;

private:
    enum class Kind : std::uint8_t { Down, Move, Up };
    struct Queued {
        Kind kind;
        int id;
        Vec2 position;
    };
    struct Pointer {
        int id = 0;
        bool active = false;
        bool moved = false;
        bool eligibleForClick = true;
        Vec2 lastSent{0, 0};
        PointerEventData data;
    };

    void Enqueue(Kind kind, int id, const Vec2& position);
    void Dispatch();
    Pointer* FindPointer(int id);
    const Pointer* FindPointer(int id) const;
    void HandleDown(int id, const Vec2& position);
    void HandleUp(Pointer& p, const Vec2& position, bool cancelled);
    void FlushMovement(Pointer& p);

    std::vector<Queued> _queue;
    std::vector<Queued> _dispatching;
    std::vector<Pointer> _pointers;
    std::vector<Ref<IRaycaster>> _raycasters;
    std::vector<RaycastResult> _hits;
    std::uint64_t _raycastPass = 0;
    bool _inRaycastAll = false;
    bool _multiTouch = true;
    bool _overflowWarned = false;
    float _dragThreshold = 10;
};

}  // namespace engine
