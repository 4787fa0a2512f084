/*
 * Places a UI element inside its parent's rectangle and converts points between the screen, the
 * world and the element's plane. Sync does the central work: it compares the current anchor
 * reference with the last one used, shifts the transform by the difference and reads the anchored
 * position back. It handles one element and relies on the ancestors being placed already, so calls
 * made outside a top-down walk go through SyncLayout. Before creation the setters only store
 * values, and the first layout applies them.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TypeMatch.h"
#include "engine/ui/UiSystem.h"

namespace engine {

namespace {

// Needs at least one point, because the start values are inverted extremes that the first point
// replaces.
UiRect Bounds(const Vec2* points, int count) {
    Vec2 lo(std::numeric_limits<float>::max()), hi(-std::numeric_limits<float>::max());
    for (int i = 0; i < count; ++i) {
        lo = glm::min(lo, points[i]);
        hi = glm::max(hi, points[i]);
    }
    return UiRect::FromMinMax(lo, hi);
}

Canvas* OwnCanvas(const Object& o) { return EnabledComponentOf<Canvas>(o); }

}  // namespace

RectTransform& RectTransform::Ensure(Object& object) {
    if (auto* rt = object.GetComponent<RectTransform>()) return *rt;
    return *object.AddComponent<RectTransform>();
}

void RectTransform::OnCreate() { Sync(); }

void RectTransform::SetAnchorMin(const Vec2& v) { SetAnchors(v, _anchorMax); }
void RectTransform::SetAnchorMax(const Vec2& v) { SetAnchors(_anchorMin, v); }

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    // Read before the anchors change: the call syncs against the old reference, and the position
    // is then applied again under the new one. The size delta stays, so stretching the anchors
    // changes the size.
    const Vec2 anchored = AnchoredPosition();
    _anchorMin = min;
    _anchorMax = max;
    SetAnchoredPosition(anchored);
}

void RectTransform::SetPivot(const Vec2& v) {
    const Vec2 anchored = AnchoredPosition();
    _pivot = v;
    SetAnchoredPosition(anchored);
}

Vec2 RectTransform::AnchoredPosition() {
    SyncLayout();
    return _anchoredPosition;
}

void RectTransform::SetAnchoredPosition(const Vec2& p) {
    _anchoredPosition = p;
    if (!Created()) {
        // There is no layout to write to yet. The flag makes the first Sync place the transform
        // from this stored position instead of reading the position from the transform.
        _authored = true;
        return;
    }
    // The canvas sets this transform itself, so the position is stored but not applied.
    if (IsDrivenByCanvas()) return;
    if (RectTransform* parent = ParentRect()) parent->SyncLayout();
    const Vec2 ref = AnchorReference();
    Transform& t = GetTransform();
    const Vec3 lp = t.LocalPosition();
    t.SetLocalPosition({ref.x + p.x, ref.y + p.y, lp.z});
    // Recorded so that the next Sync sees no change of reference and does not shift the element a
    // second time.
    _lastReference = ref;
    _placed = true;
}

Vec2 RectTransform::Size() const {
    if (const Canvas* canvas = OwnCanvas(GetObject()); canvas && canvas->DrivesOwnTransform()) return canvas->CanvasSize();
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of 20, the width is 800 * 0.5 +
    // 20 = 420. With equal anchors the delta alone is the size.
    return parentSize * (_anchorMax - _anchorMin) + _sizeDelta;
}

void RectTransform::SetSize(const Vec2& size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2(0);
    // The inverse of Size: for 420 under a parent 800 wide with anchors 0.25 and 0.75, the delta
    // becomes 20. The transform is not touched.
    _sizeDelta = size - parentSize * (_anchorMax - _anchorMin);
}

UiRect RectTransform::Rect() const {
    const Vec2 size = Size();
    // A canvas that drives its transform is centred whatever pivot is stored. A 100 by 50 rect
    // with a centre pivot starts at (-50, -25).
    const Vec2 pivot = IsDrivenByCanvas() ? Vec2(0.5f) : _pivot;
    return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
}

RectTransform* RectTransform::ParentRect() const {
    Object* parent = GetObject().GetTransform().ParentObject();
    return parent ? FirstComponentOf<RectTransform>(*parent) : nullptr;
}

// The point in the parent's local space from which the anchored position is measured. For a parent
// spanning -400 to 400, anchors 0.25 and 0.75 and pivot 0, the fraction is 0.25 and x is -200.
// Without a parent rect it is the origin.
Vec2 RectTransform::AnchorReference() const {
    const RectTransform* parent = ParentRect();
    const UiRect pr = parent ? parent->Rect() : UiRect{};
    const Vec2 a = _anchorMin + (_anchorMax - _anchorMin) * _pivot;
    return pr.Min() + pr.Size() * a;
}

bool RectTransform::IsDrivenByCanvas() const {
    const Canvas* canvas = OwnCanvas(GetObject());
    return canvas && canvas->DrivesOwnTransform();
}

void RectTransform::Sync() {
    if (!Created()) return;
    if (Canvas* canvas = OwnCanvas(GetObject()); canvas && canvas->DrivesOwnTransform()) {
        canvas->ApplyScreenLayout();
        return;
    }
    const Vec2 ref = AnchorReference();
    Transform& t = GetTransform();
    Vec3 lp = t.LocalPosition();
    if (!_placed) {
        // First layout: stored data gives the anchored position; otherwise the transform's
        // current place is kept and read as one.
        if (_authored) lp = {ref.x + _anchoredPosition.x, ref.y + _anchoredPosition.y, lp.z};
        _placed = true;
    } else if (ref != _lastReference) {
        // The parent rectangle moved or resized: keep the anchored position.
        lp.x += ref.x - _lastReference.x;
        // If the reference goes from 100 to 150, a local position of 110 becomes 160 and the
        // anchored position stays 10. Adding the difference also keeps a move made on the
        // transform since the last sync.
        lp.y += ref.y - _lastReference.y;
    }
    t.SetLocalPosition(lp);
    _lastReference = ref;
    // Read back from the transform, which is how a direct move of the transform reaches the
    // anchored position.
    _anchoredPosition = {lp.x - ref.x, lp.y - ref.y};
}

void RectTransform::SyncLayout() {
    if (!Created()) return;
    // Ancestors go first because this element's reference and world pose both depend on theirs.
    if (RectTransform* parent = ParentRect()) parent->SyncLayout();
    Sync();
}

std::array<Vec3, 4> RectTransform::WorldCorners() {
    SyncLayout();
    return PlacedWorldCorners();
}

std::array<Vec3, 4> RectTransform::PlacedWorldCorners() const {
    const UiRect r = Rect();
    // TransformPoint's matrix, made once for the four.
    const Mat4 m = GetTransform().LocalToWorldMatrix();
    auto at = [&m](float x, float y) { return Vec3(m * Vec4(x, y, 0.0f, 1.0f)); };
    return {at(r.x, r.y), at(r.x, r.y + r.height), at(r.x + r.width, r.y + r.height), at(r.x + r.width, r.y)};
}

UiRect RectTransform::ScreenBounds(const std::array<Vec3, 4>& corners, const UiSystem* projection) {
    Vec2 pts[4];
    if (!projection) {
        for (int i = 0; i < 4; ++i) pts[i] = {corners[i].x, corners[i].y};
        return Bounds(pts, 4);
    }
    // One corner that fails to project empties the whole result, since bounds from the remaining
    // corners would be too small.
    for (int i = 0; i < 4; ++i)
        if (!projection->WorldToScreen(corners[i], pts[i])) return {};
    return Bounds(pts, 4);
}

UiRect RectTransform::RectInCanvas() {
    const auto corners = WorldCorners();
    Canvas* root = RootCanvas();
    Vec2 pts[4];
    for (int i = 0; i < 4; ++i) {
        // Without a canvas above, the bounds are taken in world axes.
        const Vec3 p = root ? root->GetTransform().InverseTransformPoint(corners[i]) : corners[i];
        pts[i] = {p.x, p.y};
    }
    return Bounds(pts, 4);
}

UiRect RectTransform::ScreenRect() { return ScreenRect(WorldCorners()); }

UiRect RectTransform::ScreenRect(const std::array<Vec3, 4>& corners) {
    Canvas* root = RootCanvas();
    if (!root || root->RenderMode() == CanvasRenderMode::ScreenSpace) return ScreenBounds(corners, nullptr);
    const UiSystem* ui = GetWorld().FindSystem<UiSystem>();
    return ui ? ScreenBounds(corners, ui) : UiRect{};
}

bool RectTransform::WorldToScreenPoint(const Vec3& world, Vec2& screen) {
    Canvas* root = RootCanvas();
    if (!root || root->RenderMode() == CanvasRenderMode::ScreenSpace) {
        screen = {world.x, world.y};
        return true;
    }
    UiSystem* ui = GetWorld().FindSystem<UiSystem>();
    return ui && ui->WorldToScreen(world, screen);
}

bool RectTransform::ScreenPointToWorldPoint(const Vec2& screen, Vec3& world) {
    SyncLayout();
    const Transform& t = GetTransform();
    const Vec3 planePoint = t.Position();
    // The element's plane passes through its position and faces along its rotated z axis. In
    // screen space the line through the pixel runs along z; in world space it is the camera's ray.
    const Vec3 normal = t.Rotation() * Vec3(0, 0, 1);
    Vec3 origin(screen.x, screen.y, 0), direction(0, 0, 1);
    bool isRay = false;
    if (Canvas* root = RootCanvas(); root && root->RenderMode() == CanvasRenderMode::WorldSpace) {
        UiSystem* ui = GetWorld().FindSystem<UiSystem>();
        if (!ui || !ui->ScreenToRay(screen, origin, direction)) return false;
        isRay = true;
    }
    const float denom = glm::dot(direction, normal);
    if (std::abs(denom) < 1e-6f) return false;  // seen edge-on
    // For a plane at z = 5 facing along z and the pixel (300, 200), the distance is 5 and the
    // point (300, 200, 5). A negative distance is accepted in screen space, where elements may lie
    // on either side of z = 0.
    const float t0 = glm::dot(planePoint - origin, normal) / denom;
    if (isRay && t0 < 0) return false;  // behind the camera
    world = origin + direction * t0;
    // The output is already written when this check fails, so callers must go by the return value.
    return std::isfinite(world.x) && std::isfinite(world.y) && std::isfinite(world.z);
}

bool RectTransform::ScreenPointToLocalPoint(const Vec2& screen, Vec2& local) {
    Vec3 world;
    if (!ScreenPointToWorldPoint(screen, world)) return false;
    const Vec3 p = GetTransform().InverseTransformPoint(world);
    local = {p.x, p.y};
    return std::isfinite(local.x) && std::isfinite(local.y);
}

Vec3 RectTransform::LocalPointToWorld(const Vec2& local) {
    SyncLayout();
    return GetTransform().TransformPoint({local.x, local.y, 0});
}

Vec2 RectTransform::WorldToLocalPoint(const Vec3& world) {
    SyncLayout();
    const Vec3 p = GetTransform().InverseTransformPoint(world);
    return {p.x, p.y};
}

bool RectTransform::ContainsScreenPoint(const Vec2& screen) {
    Vec2 local;
    return ScreenPointToLocalPoint(screen, local) && Rect().Contains(local);
}

Canvas* RectTransform::GetCanvas() const {
    for (const Object* o = &GetObject(); o; o = o->GetTransform().ParentObject())
        if (Canvas* c = OwnCanvas(*o)) return c;
    return nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* c = GetCanvas();
    return c ? c->RootCanvas() : nullptr;
}

}  // namespace engine
