#include "engine/ui/UiSystem.h"

#include <algorithm>
#include <limits>

#include "engine/core/Object.h"
#include "engine/core/StableSort.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {

template <class T>
T* EnabledOn(const Object& o) {
    for (const auto& c : o.Components())
        if (auto* t = dynamic_cast<T*>(c.get()); t && t->Enabled() && !t->IsDestroying()) return t;
    return nullptr;
}

// Hierarchy order of two objects (an ancestor comes before its descendants).
bool HierarchyLess(const Object& a, const Object& b) {
    static constexpr int kMaxDepth = 64;
    int pa[kMaxDepth], pb[kMaxDepth];
    auto path = [](const Object& o, int* out) {
        int n = 0;
        for (const Object* p = &o; p; p = p->GetTransform().ParentObject()) {
            if (n < kMaxDepth) out[n] = p->GetTransform().SiblingIndex();
            ++n;
        }
        n = std::min(n, kMaxDepth);
        std::reverse(out, out + n);
        return n;
    };
    const int na = path(a, pa), nb = path(b, pb);
    return std::lexicographical_compare(pa, pa + na, pb, pb + nb);
}

UiRect ScreenBounds(RectTransform& rt) { return rt.ScreenRect(); }

}  // namespace

UiSystem::UiSystem(World& world) : WorldSystem(world) {
    _canvases.reserve(16);
    _batches.reserve(64);
    _entries.reserve(2048);
}

void UiSystem::Register(Canvas* canvas) {
    if (!canvas) return;
    Ref<Canvas> ref(canvas);
    if (std::find(_canvases.begin(), _canvases.end(), ref) == _canvases.end()) _canvases.push_back(ref);
}

void UiSystem::Unregister(Canvas* canvas) {
    if (!canvas) return;
    std::erase(_canvases, Ref<Canvas>(canvas));
}

std::size_t UiSystem::CanvasCount() const {
    std::size_t n = 0;
    for (const auto& c : _canvases) n += (c && c->IsActiveAndEnabled()) ? 1 : 0;
    return n;
}

void UiSystem::SetCameraProjection(WorldToScreenFn worldToScreen, ScreenToRayFn screenToRay) {
    _worldToScreen = std::move(worldToScreen);
    _screenToRay = std::move(screenToRay);
}

bool UiSystem::WorldToScreen(const Vec3& world, Vec2& screen) const {
    return _worldToScreen && _worldToScreen(world, screen);
}

bool UiSystem::ScreenToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    return _screenToRay && _screenToRay(screen, origin, direction);
}

UiSystem::Context UiSystem::InheritedContext(Canvas& canvas) {
    Context ctx{&canvas, nullptr, canvas.EffectiveSortingOrder(), false, {}};
    Object& self = canvas.GetObject();
    for (Object* o = &self; o; o = o->GetTransform().ParentObject()) {
        if (!ctx.raycaster) {
            if (auto* r = EnabledOn<GraphicRaycaster>(*o); r && EnabledOn<Canvas>(*o)) ctx.raycaster = r;
        }
        if (o == &self) continue;
        if (EnabledOn<Mask>(*o)) {
            if (auto* rt = o->GetComponent<RectTransform>()) {
                const UiRect r = ScreenBounds(*rt);
                ctx.clip = ctx.clipped ? ctx.clip.Intersect(r) : r;
                ctx.clipped = true;
            }
        }
    }
    return ctx;
}

void UiSystem::Rebuild() {
    _builtForPass = 0;
    _batches.clear();
    _entries.clear();
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    for (const auto& ref : _canvases) {
        Canvas* c = ref.Get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        if (c->IsRootCanvas() || c->OverrideSorting()) _batches.push_back({c, c->EffectiveSortingOrder()});
    }
    StableSortInPlace(_batches.begin(), _batches.end(), [](const Batch& a, const Batch& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        return HierarchyLess(a.canvas->GetObject(), b.canvas->GetObject());
    });
    for (const Batch& b : _batches) {
        Object& root = b.canvas->GetObject();
        if (auto* rt = root.GetComponent<RectTransform>()) rt->SyncLayout();
        Visit(root, InheritedContext(*b.canvas), true);
    }
}

void UiSystem::Visit(Object& o, Context ctx, bool isBatchRoot) {
    if (o.IsDestroying() || !o.ActiveSelf()) return;
    if (!isBatchRoot) {
        if (Canvas* nested = EnabledOn<Canvas>(o)) {
            if (nested->OverrideSorting()) return;  // draws as its own unit
            if (auto* r = EnabledOn<GraphicRaycaster>(o)) ctx.raycaster = r;
        }
    }
    RectTransform* rt = o.GetComponent<RectTransform>();
    if (rt) rt->Sync();  // parents were synced on the way down
    Mask* mask = EnabledOn<Mask>(o);
    for (std::size_t i = 0; i < o.Components().size(); ++i) {
        auto* g = dynamic_cast<Graphic*>(o.Components()[i].get());
        if (!g || !g->Enabled() || g->IsDestroying() || !rt) continue;
        const bool clipped = ctx.clipped && g->Maskable();
        _entries.push_back({g, ctx.canvas, ctx.raycaster, ctx.sortingOrder, !(mask && !mask->ShowMaskGraphic()), clipped,
                            clipped ? ctx.clip : UiRect{}});
    }
    if (mask && rt) {
        const UiRect r = ScreenBounds(*rt);
        ctx.clip = ctx.clipped ? ctx.clip.Intersect(r) : r;
        ctx.clipped = true;
    }
    const auto& children = o.GetTransform().Children();
    for (std::size_t i = 0; i < children.size(); ++i) Visit(*children[i], ctx, false);
}

void UiSystem::CollectCanvases(std::vector<Ref<Canvas>>& canvases) {
    Rebuild();
    canvases.clear();
    for (const Batch& b : _batches) canvases.emplace_back(b.canvas);
}

void UiSystem::CollectDrawList(std::vector<UiDrawItem>& items) {
    Rebuild();
    items.clear();
    for (const Entry& e : _entries) {
        if (!e.drawn) continue;
        RectTransform* rt = e.graphic->GetRectTransform();
        UiDrawItem& item = items.emplace_back();
        item.graphic = Ref<Graphic>(e.graphic);
        item.canvas = Ref<Canvas>(e.canvas);
        item.sortingOrder = e.sortingOrder;
        item.worldSpace = e.canvas->RenderMode() == CanvasRenderMode::WorldSpace;
        item.worldCorners = rt->WorldCorners();
        item.screenRect = rt->ScreenRect(item.worldCorners);
        item.color = e.graphic->GetColor();
        item.clipped = e.clipped;
        item.clipRect = e.clip;
        e.graphic->FillDrawItem(item);
    }
}

void UiSystem::Raycast(const GraphicRaycaster* raycaster, const Vec2& screen, std::vector<RaycastResult>& results,
                       std::uint64_t pass) {
    if (pass == 0 || pass != _builtForPass) Rebuild();
    _builtForPass = pass;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.graphic->RaycastTarget()) continue;
        if (raycaster && e.raycaster != raycaster) continue;
        if (e.clipped && !e.clip.Contains(screen)) continue;
        RectTransform* rt = e.graphic->GetRectTransform();
        Vec3 world;
        if (!rt->ScreenPointToWorldPoint(screen, world)) continue;
        const Vec2 local = rt->WorldToLocalPoint(world);
        if (!rt->Rect().Contains(local) || !e.graphic->HitTest(local)) continue;
        RaycastResult hit;
        hit.object = Ref<Object>(&e.graphic->GetObject());
        hit.sortingOrder = e.sortingOrder;
        hit.depth = static_cast<int>(i);
        hit.screenPosition = screen;
        hit.worldPosition = world;
        Vec3 origin, direction;
        hit.distance = (e.canvas->RenderMode() == CanvasRenderMode::WorldSpace && ScreenToRay(screen, origin, direction))
                           ? glm::length(world - origin)
                           : 0.0f;
        results.push_back(hit);
    }
}

}  // namespace engine
