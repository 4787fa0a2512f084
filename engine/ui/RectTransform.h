#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class UiSystem;

// The layout of a UI element, beside its object's Transform. The rectangle is placed inside the
// parent's rectangle by anchors (fractions of the parent) and a pivot (fraction of this rect):
//   size        = parentSize * (anchorMax - anchorMin) + sizeDelta
//   localPos.xy = parentRect.min + parentSize * lerp(anchorMin, anchorMax, pivot) + anchoredPosition
// The Transform stays the truth for the pose: moving the transform moves the anchored position,
// and when the parent's rectangle changes (a new screen size) the element keeps its anchored
// position. In a screen-space canvas world positions are screen pixels (origin bottom left).
class RectTransform : public Component {
public:
    // The object's rect transform, added when it has none.
    static RectTransform& Ensure(Object& object);

    void OnCreate() override;

    Vec2 AnchorMin() const { return _anchorMin; }
    void SetAnchorMin(const Vec2& v);
    Vec2 AnchorMax() const { return _anchorMax; }
    void SetAnchorMax(const Vec2& v);
    // Both anchors at once, keeping the anchored position.
    void SetAnchors(const Vec2& min, const Vec2& max);
    Vec2 Pivot() const { return _pivot; }
    void SetPivot(const Vec2& v);

    Vec2 AnchoredPosition();
    void SetAnchoredPosition(const Vec2& p);
    Vec2 SizeDelta() const { return _sizeDelta; }
    void SetSizeDelta(const Vec2& s) { _sizeDelta = s; }
    // The computed size in local units; Size sets it through sizeDelta under the current anchors.
    Vec2 Size() const;
    void SetSize(const Vec2& size);

    // The rectangle in this element's own local space (the pivot at the origin).
    UiRect Rect() const;
    // World corners: bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners();
    // The bounds in the units of the root canvas (its local space, centre at the origin).
    UiRect RectInCanvas();
    // The bounds in screen pixels; empty when the element cannot be projected (a world-space
    // canvas with no camera projection set on the UI system).
    UiRect ScreenRect();
    // The same from corners already found by WorldCorners (the canvas is looked up once).
    UiRect ScreenRect(const std::array<Vec3, 4>& corners);

    // Conversions. The screen point is projected onto the element's plane.
    bool ScreenPointToLocalPoint(const Vec2& screen, Vec2& local);
    bool ScreenPointToWorldPoint(const Vec2& screen, Vec3& world);
    Vec3 LocalPointToWorld(const Vec2& local);
    Vec2 WorldToLocalPoint(const Vec3& world);
    bool WorldToScreenPoint(const Vec3& world, Vec2& screen);
    bool ContainsScreenPoint(const Vec2& screen);

    // The nearest enabled canvas on this object or above it, and the outermost one.
    Canvas* GetCanvas() const;
    Canvas* RootCanvas() const;

    // Brings the transform in line with a parent rectangle that may have changed, ancestors first.
    void SyncLayout();

    template <class Archive>
    void Fields(Archive& ar) {
        if (Created()) Sync();
        else _authored = true;  // read before creation: the stored anchored position wins
        ar.Field("anchorMin", _anchorMin);
        ar.Field("anchorMax", _anchorMax);
        ar.Field("pivot", _pivot);
        ar.Field("anchoredPosition", _anchoredPosition);
        ar.Field("sizeDelta", _sizeDelta);
        if (Created()) SetAnchoredPosition(_anchoredPosition);
    }

private:
    friend class UiSystem;
    RectTransform* ParentRect() const;
    // The corners as the element stands, with no layout pass first (the UI system's walk has just
    // laid it out).
    std::array<Vec3, 4> PlacedWorldCorners() const;
    // Screen bounds of corners: in screen space as they are, else projected by `projection`.
    static UiRect ScreenBounds(const std::array<Vec3, 4>& corners, const UiSystem* projection);
    Vec2 AnchorReference() const;
    bool IsDrivenByCanvas() const;
    void Sync();

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _anchoredPosition{0, 0};
    Vec2 _sizeDelta{100, 100};
    Vec2 _lastReference{0, 0};
    bool _placed = false;
    bool _authored = false;
};

}  // namespace engine
