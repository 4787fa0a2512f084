#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/UiDrawItem.h"

namespace engine {

class Canvas;
class RectTransform;

// Base of the visible widgets. A graphic covers its object's rect transform; it is drawn and hit
// only while it is active and enabled under a canvas. Raycast target: whether pointer presses stop
// at it (otherwise they pass through to what lies beneath). Maskable: whether a mask above it clips it.
class Graphic : public Component {
public:
    void OnCreate() override;

    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    bool RaycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }
    bool Maskable() const { return _maskable; }
    void SetMaskable(bool value) { _maskable = value; }

    RectTransform* GetRectTransform() const;
    Canvas* GetCanvas() const;

    // Whether a point in the element's local space hits it; the whole rectangle by default.
    virtual bool HitTest(const Vec2& localPoint) const;
    // The kind-specific part of a draw item (the system fills placement, colour and clipping).
    virtual void FillDrawItem(UiDrawItem& item) const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("color", _color);
        ar.Field("raycastTarget", _raycastTarget);
        ar.Field("maskable", _maskable);
    }

private:
    Color _color = Color::White();
    bool _raycastTarget = true;
    bool _maskable = true;
};

}  // namespace engine
