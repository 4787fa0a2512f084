/*
 * Turns raw pointer downs, moves and ups into press, drag, release and click calls on components.
 * The feeding calls only queue events; the Input phase swaps the queue out and works through it in
 * order. A down raycasts to choose the object that receives the rest of that press, wherever the
 * pointer goes later. Moves just update the pointer's slot and are sent out together, while an up
 * sends pending movement, frees the slot and then notifies. Targets are held as Ref and looked up
 * again between handler calls, because a handler may destroy the object or cancel the pointers.
 */
#include "engine/input/EventSystem.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/StableSort.h"
#include "engine/input/PointerHandlers.h"

namespace engine {

namespace {

bool Finite(const Vec2& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

bool HandlesPointer(const Component* c) {
    return dynamic_cast<const IPointerDownHandler*>(c) || dynamic_cast<const IPointerUpHandler*>(c) ||
           dynamic_cast<const IPointerClickHandler*>(c) || dynamic_cast<const IBeginDragHandler*>(c) ||
           dynamic_cast<const IDragHandler*>(c) || dynamic_cast<const IEndDragHandler*>(c);
}

bool HandlesDrag(const Component* c) {
    return dynamic_cast<const IBeginDragHandler*>(c) || dynamic_cast<const IDragHandler*>(c) ||
           dynamic_cast<const IEndDragHandler*>(c);
}

// Destroying, disabled or inactive components do not count, so an object whose only handler is
// switched off is passed over as a press target.
template <class Pred>
bool AnyEnabled(const Object& o, Pred pred) {
    for (const auto& c : o.Components())
        if (!c->IsDestroying() && c->IsActiveAndEnabled() && pred(c.get())) return true;
    return false;
}

// Calls every enabled component of the object that implements I. Indexes rather than iterates:
// a handler may add components.
template <class I, class F>
void Deliver(const Ref<Object>& target, const char* what, F&& call) {
    for (std::size_t i = 0;; ++i) {
        // Looked up again on each pass: the previous handler may have destroyed or deactivated the
        // object, or emptied the Ref itself when it belongs to a pointer slot that was cancelled.
        // Either ends the delivery.
        Object* o = target.Get();
        if (!o || o->IsDestroying() || !o->ActiveInHierarchy() || i >= o->Components().size()) return;
        Component* c = o->Components()[i].get();
        if (c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (auto* h = dynamic_cast<I*>(c)) World::Guard(c, what, [&] { call(*h); });
    }
}

}  // namespace

EventSystem::EventSystem(World& world) : WorldSystem(world) {
    _queue.reserve(64);
    _dispatching.reserve(64);
    _pointers.reserve(10);
    _hits.reserve(256);
}

void EventSystem::OnPhase(FramePhase phase) {
    if (phase == FramePhase::Input) Dispatch();
}

void EventSystem::SetDragThreshold(float pixels) {
    // The finite test is needed besides the sign test, since NaN < 0 is false and would slip
    // through.
    if (!std::isfinite(pixels) || pixels < 0) {
        Log::Warning(fmt::format("EventSystem: drag threshold {} refused, keeping {}", pixels, _dragThreshold));
        return;
    }
    _dragThreshold = pixels;
}

void EventSystem::PointerDown(int pointerId, const Vec2& p) { Enqueue(Kind::Down, pointerId, p); }
void EventSystem::PointerMove(int pointerId, const Vec2& p) { Enqueue(Kind::Move, pointerId, p); }
void EventSystem::PointerUp(int pointerId, const Vec2& p) { Enqueue(Kind::Up, pointerId, p); }

void EventSystem::Enqueue(Kind kind, int id, const Vec2& position) {
    // A NaN position would never compare equal to the last one sent, so it is stopped before it
    // reaches a pointer slot.
    if (!Finite(position)) {
        Log::Warning(fmt::format("EventSystem: pointer {} event with a non-finite position dropped", id));
        return;
    }
    if (_queue.size() >= kMaxQueuedEvents) {
        // A flood (a stuck device, a runaway script) must not grow without bound; moves are
        // the cheapest to lose, but dropping anything keeps the pointer states consistent
        // because an unmatched up or move is ignored.
        if (!_overflowWarned) Log::Warning("EventSystem: too many pointer events in one frame, dropping the rest");
        // Cleared by Dispatch, so a flood logs one line per frame rather than one per dropped
        // event.
        _overflowWarned = true;
        return;
    }
    _queue.push_back({kind, id, position});
}

void EventSystem::AddRaycaster(IRaycaster* raycaster) {
    if (!raycaster) return;
    if (!dynamic_cast<Component*>(raycaster)) {
        Log::Warning("EventSystem: a raycaster must be a component; refused");
        return;
    }
    Ref<IRaycaster> ref(raycaster);
    // Adding the same raycaster twice keeps one entry, so its hits are not reported twice.
    if (std::find(_raycasters.begin(), _raycasters.end(), ref) == _raycasters.end()) _raycasters.push_back(ref);
}

void EventSystem::RemoveRaycaster(IRaycaster* raycaster) {
    if (!raycaster || !dynamic_cast<Component*>(raycaster)) return;
    Ref<IRaycaster> ref(raycaster);
    std::erase(_raycasters, ref);
}

// Counts the live entries only: dead ones stay in the list until the next RaycastAll. Disabled
// raycasters are included.
std::size_t EventSystem::RaycasterCount() const {
    std::size_t n = 0;
    for (const auto& r : _raycasters) n += r ? 1 : 0;
    return n;
}

void EventSystem::RaycastAll(const Vec2& screenPosition, std::vector<RaycastResult>& results) {
    results.clear();
    ++_raycastPass;
    std::erase_if(_raycasters, [](const Ref<IRaycaster>& r) { return !r; });
    _inRaycastAll = true;
    for (std::size_t i = 0; i < _raycasters.size(); ++i) {
        IRaycaster* r = _raycasters[i].Get();
        if (!r) continue;
        auto* c = dynamic_cast<Component*>(r);
        if (c && !c->IsActiveAndEnabled()) continue;
        World::Guard(c, "Raycast", [&] { r->Raycast(screenPosition, results); });
    }
    _inRaycastAll = false;
    // Topmost first: higher sorting order, then higher depth, then smaller distance. Order 2 at
    // distance 50 beats order 1 at distance 3, as distance only breaks ties. Full ties keep the
    // order in which the raycasters reported them.
    StableSortInPlace(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        return a.distance < b.distance;
    });
}

// Any hit counts here, even on an object that handles nothing. Overwrites the same hit buffer that
// FindPressTarget uses.
bool EventSystem::IsPointerOverUi(const Vec2& screenPosition) {
    RaycastAll(screenPosition, _hits);
    return !_hits.empty();
}

// Takes the first hit whose object still exists and climbs its parents to the nearest one with an
// enabled pointer handler. A hit on a plain icon inside a button thus gives the button.
Object* EventSystem::FindPressTarget(const Vec2& screenPosition) {
    RaycastAll(screenPosition, _hits);
    for (const auto& hit : _hits) {
        Object* o = hit.object.Get();
        if (!o) continue;
        // The topmost live hit decides; what lies beneath it is covered even when it handles nothing.
        for (; o; o = o->GetTransform().ParentObject())
            if (AnyEnabled(*o, HandlesPointer)) return o;
        return nullptr;
    }
    return nullptr;
}

EventSystem::Pointer* EventSystem::FindPointer(int id) {
    for (auto& p : _pointers)
        if (p.active && p.id == id) return &p;
    return nullptr;
}

const EventSystem::Pointer* EventSystem::FindPointer(int id) const {
    for (const auto& p : _pointers)
        if (p.active && p.id == id) return &p;
    return nullptr;
}

bool EventSystem::IsPointerDown(int pointerId) const { return FindPointer(pointerId) != nullptr; }

int EventSystem::PressedPointerCount() const {
    int n = 0;
    for (const auto& p : _pointers) n += p.active ? 1 : 0;
    return n;
}

// Null for a pointer that is not down, and also for one pressed over nothing or whose object is
// gone.
Object* EventSystem::PressedObject(int pointerId) const {
    const Pointer* p = FindPointer(pointerId);
    return p ? p->data.pressed.Get() : nullptr;
}

void EventSystem::Dispatch() {
    _overflowWarned = false;
    // Handlers may feed more events; those wait for the next frame.
    _dispatching.clear();
    // Trading buffers keeps the capacity of both and leaves handlers appending to a different
    // vector from the one being iterated.
    _dispatching.swap(_queue);
    for (const Queued& e : _dispatching) {
        switch (e.kind) {
            case Kind::Down:
                HandleDown(e.id, e.position);
                break;
            case Kind::Move:
                if (Pointer* p = FindPointer(e.id)) {
                    p->data.position = e.position;
                    p->moved = true;
                }
                break;
            case Kind::Up:
                if (Pointer* p = FindPointer(e.id)) {
                    p->data.position = e.position;
                    p->moved = true;
                    // Sent before the release so that drag handlers see the final position ahead
                    // of OnPointerUp and OnEndDrag.
                    FlushMovement(*p);
                    HandleUp(*p, e.position, false);
                }
                break;
        }
    }
    // One drag per pointer per frame, with the latest position.
    for (std::size_t i = 0; i < _pointers.size(); ++i)
        if (_pointers[i].active && _pointers[i].moved) FlushMovement(_pointers[i]);
    _dispatching.clear();
}

void EventSystem::HandleDown(int id, const Vec2& position) {
    if (Pointer* existing = FindPointer(id)) {
        // The device lost an up: close the old press before the new one.
        HandleUp(*existing, existing->data.position, true);
    }
    // With multi-touch off, a second finger gets no slot, so its later moves and up find no
    // pointer and are ignored.
    if (!_multiTouch && PressedPointerCount() > 0) return;

    Pointer* slot = nullptr;
    for (auto& p : _pointers)
        if (!p.active) {
            slot = &p;
            break;
        }
    // Freed slots are reused, so the vector grows only when all of them are in use.
    if (!slot) slot = &_pointers.emplace_back();
    Pointer& p = *slot;
    p = Pointer{};
    p.id = id;
    p.active = true;
    p.lastSent = position;
    p.data.pointerId = id;
    p.data.position = position;
    p.data.pressPosition = position;
    Object* target = FindPressTarget(position);
    p.data.pressed = Ref<Object>(target);
    p.data.hovered = p.data.pressed;
    // The slot stays active without a target: the pointer still counts as down, but nothing is
    // notified.
    if (!target) return;
    Deliver<IPointerDownHandler>(p.data.pressed, "OnPointerDown", [&](IPointerDownHandler& h) { h.OnPointerDown(p.data); });
}

void EventSystem::FlushMovement(Pointer& p) {
    p.moved = false;
    const Vec2 pos = p.data.position;
    if (!p.data.dragging) {
        const Vec2 offset = pos - p.data.pressPosition;
        const float threshold = p.data.useDragThreshold ? _dragThreshold : 0.0f;
        // Compares squared lengths to avoid a root. With a threshold of 10, an offset of (6, 8)
        // gives 36 + 64 = 100 and starts the drag, while (6, 7) gives 85 and does not. Without the
        // threshold any displacement will do.
        const bool past = p.data.useDragThreshold ? glm::dot(offset, offset) >= threshold * threshold : offset != Vec2(0);
        if (!past) return;
        p.data.dragging = true;
        // Only an object that handles drags gives up its click. A plain button keeps it however
        // far the pointer wanders, provided the release lands on it again.
        if (Object* o = p.data.pressed.Get(); o && AnyEnabled(*o, HandlesDrag)) p.eligibleForClick = false;
        p.data.delta = pos - p.lastSent;
        Deliver<IBeginDragHandler>(p.data.pressed, "OnBeginDrag", [&](IBeginDragHandler& h) { h.OnBeginDrag(p.data); });
    }
    // lastSent is left alone when a drag begins, so OnDrag follows OnBeginDrag in the same flush
    // with the same delta, covering all the way from the press.
    if (pos == p.lastSent) return;
    p.data.delta = pos - p.lastSent;
    p.lastSent = pos;
    Deliver<IDragHandler>(p.data.pressed, "OnDrag", [&](IDragHandler& h) { h.OnDrag(p.data); });
}

// Works on a copy of the press data, as the slot is reset first. Handlers run in the order up,
// click, end drag; a cancelled press gets no click and an empty hovered object.
void EventSystem::HandleUp(Pointer& p, const Vec2& position, bool cancelled) {
    // Free the slot before any handler runs, so that a handler cancelling every pointer does not
    // end this press twice.
    PointerEventData data = p.data;
    const bool click = !cancelled && p.eligibleForClick;
    data.position = position;
    data.delta = position - p.lastSent;
    p.active = false;
    p.data = PointerEventData{};
    const Ref<Object> target = data.pressed;
    if (!target) return;
    data.hovered = cancelled ? Ref<Object>() : Ref<Object>(FindPressTarget(position));
    Deliver<IPointerUpHandler>(target, "OnPointerUp", [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    // The release is resolved through the parents just like the press, so pressing one child of a
    // button and releasing on another still clicks it.
    if (click && data.hovered == target)
        Deliver<IPointerClickHandler>(target, "OnPointerClick", [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    if (data.dragging) Deliver<IEndDragHandler>(target, "OnEndDrag", [&](IEndDragHandler& h) { h.OnEndDrag(data); });
}

// Pressed objects get OnPointerUp, and OnEndDrag if they were being dragged. The queue is cleared
// last, which also drops events fed by those handlers.
void EventSystem::CancelAllPointers() {
    for (std::size_t i = 0; i < _pointers.size(); ++i)
        if (_pointers[i].active) HandleUp(_pointers[i], _pointers[i].data.position, true);
    _queue.clear();
}

}  // namespace engine
