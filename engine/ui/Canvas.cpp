/*
 * Works out where a canvas stands in the tree of canvases and how large its units are on screen.
 * Most answers come from walking up the parents: render mode and scale are the outermost canvas's,
 * while sorting order stops at the first canvas that overrides it. Nothing is cached, so a change
 * of parent, screen size or settings shows at the next query.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TypeMatch.h"
#include "engine/ui/UiSystem.h"

namespace engine {

void Canvas::OnCreate() { RectTransform::Ensure(GetObject()); }

void Canvas::OnEnabled() { GetWorld().GetSystem<UiSystem>().Register(this); }

void Canvas::OnDisabled() {
    // FindSystem may return null where GetSystem is used as if it can't, so teardown copes with a
    // UI system that is absent.
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->Unregister(this);
}

void Canvas::OnDestroyed() {
    if (auto* ui = GetWorld().FindSystem<UiSystem>()) ui->Unregister(this);
}

void Canvas::SetReferenceResolution(const Vec2& r) {
    // The test is written as a negated "valid" so that NaN, which fails every comparison, is
    // refused too. ScaleFactor divides by both sides, so neither may be zero.
    if (!(r.x > 0 && r.y > 0 && std::isfinite(r.x) && std::isfinite(r.y))) {
        Log::Warning(fmt::format("{}: reference resolution {}x{} refused", ToString(), r.x, r.y));
        return;
    }
    _referenceResolution = r;
}

Canvas* Canvas::ParentCanvas() const {
    // Objects without an enabled canvas are stepped over, so disabling a middle canvas attaches
    // those below it to the next one up.
    for (Object* o = GetObject().GetTransform().ParentObject(); o; o = o->GetTransform().ParentObject())
        if (Canvas* canvas = EnabledComponentOf<Canvas>(*o)) return canvas;
    return nullptr;
}

Canvas* Canvas::RootCanvas() {
    Canvas* c = this;
    while (Canvas* p = c->ParentCanvas()) c = p;
    return c;
}

CanvasRenderMode Canvas::RenderMode() const {
    const Canvas* c = this;
    while (const Canvas* p = c->ParentCanvas()) c = p;
    return c->_renderMode;
}

int Canvas::EffectiveSortingOrder() const {
    if (_overrideSorting) return _sortingOrder;
    if (const Canvas* p = ParentCanvas()) return p->EffectiveSortingOrder();
    return _sortingOrder;
}

float Canvas::ScaleFactor() const {
    const Canvas* root = this;
    while (const Canvas* p = root->ParentCanvas()) root = p;
    if (root->_renderMode == CanvasRenderMode::WorldSpace) return 1.0f;
    const World& w = GetWorld();
    const Vec2 ref = root->_referenceResolution;
    const float lw = std::log2(static_cast<float>(w.ScreenWidth()) / ref.x);
    const float lh = std::log2(static_cast<float>(w.ScreenHeight()) / ref.y);
    // Blending logarithms makes equal and opposite ratios cancel. With a 1080x1920 reference on a
    // 2160x960 screen, lw is 1 and lh is -1, so a match of 0.5 gives 2^0 = 1, where a plain
    // average of 2 and 0.5 would give 1.25.
    return std::exp2(math::LerpUnclamped(lw, lh, root->_matchWidthOrHeight));
}

Vec2 Canvas::CanvasSize() const {
    const World& w = GetWorld();
    const float s = ScaleFactor();
    return {static_cast<float>(w.ScreenWidth()) / s, static_cast<float>(w.ScreenHeight()) / s};
}

bool Canvas::DrivesOwnTransform() const {
    // Reading the canvas's own mode is enough, because the last test limits this to roots.
    return Enabled() && !IsDestroying() && _renderMode == CanvasRenderMode::ScreenSpace && IsRootCanvas();
}

void Canvas::ApplyScreenLayout() {
    if (!DrivesOwnTransform()) return;
    Transform& t = GetTransform();
    const World& w = GetWorld();
    const float s = ScaleFactor();
    t.SetRotation(math::Identity());
    t.SetPosition({static_cast<float>(w.ScreenWidth()) * 0.5f, static_cast<float>(w.ScreenHeight()) * 0.5f, 0.0f});
    // A screen canvas under a scaled non-UI parent still maps one unit to ScaleFactor pixels.
    const Vec3 parentScale = t.Parent() ? t.Parent()->LossyScale() : Vec3(1);
    // A parent axis flattened to about zero is treated as 1, which avoids an infinite scale.
    auto safe = [](float v) { return std::abs(v) > 1e-12f ? v : 1.0f; };
    t.SetLocalScale({s / safe(parentScale.x), s / safe(parentScale.y), 1.0f / safe(parentScale.z)});
}

}  // namespace engine
