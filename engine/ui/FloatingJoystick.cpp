/*
 * Turns one pointer's press, drag and release into a direction no longer than 1. The press claims
 * the stick by storing its pointer id and centre, drags with that id recompute the direction from
 * that centre, and release or disabling resets everything. An id of -1 means the stick is free,
 * and IsHeld relies on this.
 */
#include "engine/ui/FloatingJoystick.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/ui/RectTransform.h"

namespace engine {

void FloatingJoystick::OnCreate() {
    RectTransform::Ensure(GetObject());
    if (RectTransform* bg = _background.Get()) bg->GetObject().SetActive(false);
}

void FloatingJoystick::OnDisabled() { Release(); }

void FloatingJoystick::SetBackground(RectTransform* background) {
    _background = Ref<RectTransform>(background);
    if (background && !IsHeld()) background->GetObject().SetActive(false);
}

void FloatingJoystick::SetHandle(RectTransform* handle) { _handle = Ref<RectTransform>(handle); }

void FloatingJoystick::SetHandleRange(float range) {
    // NaN and infinity keep the old value, and negatives become 0. There is no upper limit, so a
    // range above 1 carries the handle past the background's edge.
    if (std::isfinite(range)) _handleRange = std::max(0.0f, range);
}

void FloatingJoystick::SetDeadZone(float zone) {
    if (std::isfinite(zone)) _deadZone = math::Clamp01(zone);
}

void FloatingJoystick::OnPointerDown(const PointerEventData& data) {
    if (IsHeld()) return;  // a second finger does not take over the stick
    _pointerId = data.pointerId;
    // The stick answers the smallest movement, not only past the drag threshold.
    data.useDragThreshold = false;
    _centre = data.position;
    if (RectTransform* bg = _background.Get()) {
        bg->GetObject().SetActive(true);
        Vec3 world;
        if (bg->ScreenPointToWorldPoint(data.position, world)) {
            Transform& t = bg->GetTransform();
            const Vec3 p = t.Position();
            // Only x and y follow the touch; the background keeps its depth.
            t.SetPosition({world.x, world.y, p.z});
        }
    }
    // The press point is also the centre, so this first update gives zero and centres the handle.
    UpdateInput(data.position);
}

void FloatingJoystick::OnDrag(const PointerEventData& data) {
    if (data.pointerId == _pointerId) UpdateInput(data.position);
}

void FloatingJoystick::OnPointerUp(const PointerEventData& data) {
    // Lifting a finger that doesn't own the stick must not release it.
    if (data.pointerId == _pointerId) Release();
}

void FloatingJoystick::Release() {
    _pointerId = -1;
    _input = {0, 0};
    if (RectTransform* handle = _handle.Get()) handle->SetAnchoredPosition({0, 0});
    if (RectTransform* bg = _background.Get()) bg->GetObject().SetActive(false);
}

void FloatingJoystick::UpdateInput(const Vec2& screen) {
    RectTransform* bg = _background.Get();
    // The radius in pixels is half the background's on-screen width; without a background the
    // stick still works over a 100 pixel radius.
    const float radius = bg ? bg->ScreenRect().width * 0.5f : 100.0f;
    // Written as a negation so that a NaN radius is caught along with zero, before the division
    // below.
    if (!(radius > 0)) {
        _input = {0, 0};
        return;
    }
    Vec2 v = (screen - _centre) / radius;
    const float length = glm::length(v);
    // With a radius of 100, a finger 150 pixels to the right gives 1.5, which is cut to 1 with its
    // direction kept.
    if (length > 1) v /= length;
    // Values past the dead zone are not rescaled: with a zone of 0.2, a length of 0.19 reads 0 and
    // 0.21 stays 0.21.
    _input = length < _deadZone ? Vec2(0) : v;
    if (RectTransform* handle = _handle.Get()) {
        const float localRadius = bg ? bg->Size().x * 0.5f : 0.0f;
        // The handle uses v rather than _input, so it still moves inside the dead zone. Without a
        // background the local radius is 0 and it stays centred.
        handle->SetAnchoredPosition(v * localRadius * _handleRange);
    }
}

}  // namespace engine
