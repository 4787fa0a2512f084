/*
 * Converts between world space, window pixels and clip space for one view, and lists the camera
 * with the render registry while it is enabled. PixelRect() gives the pixel area, Aspect() its
 * shape and HalfExtents() the size of the view; the point conversions and the projection all build
 * on these. A change to one of the three therefore moves picking and drawing together.
 */
#include "engine/render/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/World.h"
#include "engine/render/RenderRegistry.h"

namespace engine {

void Camera::OnEnabled() { GetWorld().GetSystem<RenderRegistry>().Add(this); }

void Camera::OnDisabled() {
    // The registry may be absent at this point, and then there is nothing to leave.
    if (auto* r = GetWorld().FindSystem<RenderRegistry>()) r->Remove(this);
}

Camera* Camera::Main(World& world) {
    auto* registry = world.FindSystem<RenderRegistry>();
    if (!registry) return nullptr;
    for (Camera* c : registry->Cameras())
        if (c->IsActiveAndEnabled() && c->CompareTag("MainCamera")) return c;
    return nullptr;
}

// A right-half viewport {0.5, 0, 0.5, 1} on a 1920x1080 screen gives {960, 0, 960, 1080}.
Vec4 Camera::PixelRect() const {
    const float w = static_cast<float>(GetWorld().ScreenWidth());
    const float h = static_cast<float>(GetWorld().ScreenHeight());
    return {_viewport.x * w, _viewport.y * h, _viewport.z * w, _viewport.w * h};
}

float Camera::Aspect() const {
    const Vec4 r = PixelRect();
    // A view with no height counts as square, which avoids a division by zero.
    return r.w > 0 ? r.z / r.w : 1.0f;
}

Vec2 Camera::HalfExtents() const {
    // A field of view of 60 gives tan(30°), about 0.577. Perspective callers multiply this by the
    // depth; orthographic ones use it as it is.
    const float halfHeight = _orthographic ? _orthographicSize : std::tan(_fieldOfView * 0.5f * math::Deg2Rad);
    return {halfHeight * Aspect(), halfHeight};
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Transform& t = GetTransform();
    // Into camera space: the offset from the camera, turned back by its rotation.
    const Vec3 v = glm::inverse(t.Rotation()) * (world - t.Position());
    const Vec2 half = HalfExtents();
    Vec2 ndc;
    if (_orthographic) {
        ndc = {v.x / half.x, v.y / half.y};
    } else {
        // On the camera plane the point has no projection; keep the result finite.
        const float z = std::fabs(v.z) < 1e-6f ? (v.z < 0 ? -1e-6f : 1e-6f) : v.z;
        ndc = {v.x / (z * half.x), v.y / (z * half.y)};
    }
    const Vec4 r = PixelRect();
    // Maps -1..1 onto the pixel rectangle. With orthographic size 5 on a full 1080-pixel height, a
    // point 2.5 above the axis has ndc.y 0.5 and lands at 810. The z stays negative for points
    // behind the camera, so callers can tell them apart.
    return {r.x + (ndc.x * 0.5f + 0.5f) * r.z, r.y + (ndc.y * 0.5f + 0.5f) * r.w, v.z};
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    const Vec4 r = PixelRect();
    // A rectangle without width or height yields 0, the middle of the view, instead of dividing by
    // zero.
    const Vec2 ndc{r.z > 0 ? (screen.x - r.x) / r.z * 2 - 1 : 0, r.w > 0 ? (screen.y - r.y) / r.w * 2 - 1 : 0};
    const Vec2 half = HalfExtents();
    // Undoes WorldToScreenPoint. In perspective the offset grows with the depth, so a screen z of
    // 0 gives the camera's own position for every pixel.
    const Vec3 v = _orthographic ? Vec3(ndc.x * half.x, ndc.y * half.y, screen.z)
                                 : Vec3(ndc.x * half.x * screen.z, ndc.y * half.y * screen.z, screen.z);
    const Transform& t = GetTransform();
    return t.Position() + t.Rotation() * v;
}

Ray Camera::ScreenPointToRay(const Vec3& screen) const {
    const Transform& t = GetTransform();
    const Vec3 origin = ScreenToWorldPoint({screen.x, screen.y, _near});
    // Orthographic rays are parallel; perspective rays fan out from the camera's position.
    if (_orthographic) return {origin, t.Forward()};
    return {origin, math::SafeNormalize(origin - t.Position())};
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = GetTransform();
    // Uses position and rotation only, as WorldToScreenPoint does, so the two agree.
    const Mat4 world = glm::translate(Mat4(1), t.Position()) * glm::mat4_cast(t.Rotation());
    return glm::inverse(world);
}

Mat4 Camera::ProjectionMatrix() const {
    if (_orthographic) {
        const Vec2 half = HalfExtents();
        return glm::orthoLH_NO(-half.x, half.x, -half.y, half.y, _near, _far);
    }
    return glm::perspectiveLH_NO(_fieldOfView * math::Deg2Rad, Aspect(), _near, _far);
}

}  // namespace engine
