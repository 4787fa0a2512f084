#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Ray.h"

namespace engine {

// A view of the scene. Left-handed: the camera looks along its +z with +y up. Screen points
// are in window pixels with the origin at the bottom left, and a screen point's z is the
// distance in front of the camera along its forward axis. The viewport is the part of the
// screen the camera draws to, in 0..1 of the screen (x, y, width, height).
class Camera : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    // The first enabled camera whose object is tagged "MainCamera", in creation order; null
    // when there is none.
    static Camera* Main(World& world);

    float FieldOfView() const { return _fieldOfView; }  // vertical, degrees
    void SetFieldOfView(float degrees) { _fieldOfView = math::Clamp(degrees, 0.01f, 179.0f); }
    float NearClipPlane() const { return _near; }
    void SetNearClipPlane(float d) { _near = d; }
    float FarClipPlane() const { return _far; }
    void SetFarClipPlane(float d) { _far = d; }
    float Depth() const { return _depth; }
    void SetDepth(float depth) { _depth = depth; }
    bool Orthographic() const { return _orthographic; }
    void SetOrthographic(bool on) { _orthographic = on; }
    float OrthographicSize() const { return _orthographicSize; }  // half the view height, units
    void SetOrthographicSize(float size) { _orthographicSize = size; }
    Color BackgroundColor() const { return _backgroundColor; }
    void SetBackgroundColor(const Color& c) { _backgroundColor = c; }
    Vec4 Viewport() const { return _viewport; }
    void SetViewport(const Vec4& rect) { _viewport = rect; }

    // The viewport in pixels (x, y, width, height) and its width over height.
    Vec4 PixelRect() const;
    float Aspect() const;

    Vec3 WorldToScreenPoint(const Vec3& world) const;
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    // A ray from the near plane through the screen point.
    Ray ScreenPointToRay(const Vec3& screen) const;

    // For the presenter: world to view (left-handed, +z forward) and view to clip (OpenGL clip
    // depth -1..1).
    Mat4 ViewMatrix() const;
    Mat4 ProjectionMatrix() const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("fieldOfView", _fieldOfView);
        ar.Field("nearClipPlane", _near);
        ar.Field("farClipPlane", _far);
        ar.Field("depth", _depth);
        ar.Field("orthographic", _orthographic);
        ar.Field("orthographicSize", _orthographicSize);
        ar.Field("backgroundColor", _backgroundColor);
        ar.Field("viewport", _viewport);
    }

private:
    // Half extents of the view at distance 1 (perspective) or in units (orthographic).
    Vec2 HalfExtents() const;

    float _fieldOfView = 60;
    float _near = 0.3f;
    float _far = 1000;
    float _depth = 0;
    bool _orthographic = false;
    float _orthographicSize = 5;
    Color _backgroundColor{0.19f, 0.3f, 0.47f, 1};
    Vec4 _viewport{0, 0, 1, 1};
};

}  // namespace engine
