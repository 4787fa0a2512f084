/*
 * Turns the registered canvases into one flat list of graphics, in sorting order, that serves both
 * drawing and hit tests. Rebuild makes a batch for each active canvas that is a root or sorts on
 * its own, orders the batches and walks each with Visit, which lays out the rects and appends
 * entries carrying the clip, raycaster and sorting order handed down. The collecting methods
 * rebuild on every call, while Raycast can reuse the entries within one numbered pass, so changes
 * made during a pass may not show until the next rebuild.
 */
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
#include "engine/ui/TypeMatch.h"

namespace engine {

namespace {

template <class T>
T* EnabledOn(const Object& o) {
    return EnabledComponentOf<T>(o);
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
    // Registering twice must not add a second reference, or the canvas would be batched and drawn
    // twice.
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
    // With no projection set this is false, which leaves world-space elements without screen
    // bounds.
    return _worldToScreen && _worldToScreen(world, screen);
}

bool UiSystem::ScreenToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const {
    return _screenToRay && _screenToRay(screen, origin, direction);
}

// Collects what a batch's root takes from the objects above it, since the walk starts at the root
// and never passes through them. The nearest raycaster that shares its object with an enabled
// canvas wins, and the masks above are intersected.
UiSystem::Context UiSystem::InheritedContext(Canvas& canvas) {
    Context ctx{&canvas, nullptr, canvas.EffectiveSortingOrder(), canvas.RenderMode() == CanvasRenderMode::WorldSpace,
                false, {}};
    Object& self = canvas.GetObject();
    for (Object* o = &self; o; o = o->GetTransform().ParentObject()) {
        if (!ctx.raycaster) {
            if (auto* r = EnabledOn<GraphicRaycaster>(*o); r && EnabledOn<Canvas>(*o)) ctx.raycaster = r;
        }
        // The root's own mask is left to Visit, which applies it after listing the root's own
        // graphics.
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

UiSystem::Batch UiSystem::MakeBatch(Canvas& canvas) {
    // Hierarchy order (an ancestor before its descendants), from the 64 nearest levels at most.
    static constexpr std::uint32_t kMaxDepth = 64;
    // The paths of all batches share one vector. A batch keeps an offset rather than a pointer
    // because the vector may move as it grows.
    const auto first = static_cast<std::uint32_t>(_paths.size());
    std::uint32_t depth = 0;
    for (const Object* p = &canvas.GetObject(); p && depth < kMaxDepth; p = p->GetTransform().ParentObject(), ++depth)
        _paths.push_back(p->GetTransform().SiblingIndex());
    // Collected from the canvas upwards, then turned so that comparison starts at the topmost
    // level.
    std::reverse(_paths.begin() + first, _paths.end());
    return {&canvas, canvas.EffectiveSortingOrder(), first, depth};
}

void UiSystem::Rebuild() {
    // Marks the entries as belonging to no pass; Raycast sets its number again after the call.
    _builtForPass = 0;
    _batches.clear();
    _entries.clear();
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    _paths.clear();
    for (const auto& ref : _canvases) {
        Canvas* c = ref.Get();
        if (!c || c->IsDestroying() || !c->IsActiveAndEnabled()) continue;
        // Other nested canvases get no batch, because Visit lists their graphics within the canvas
        // above.
        if (c->IsRootCanvas() || c->OverrideSorting()) _batches.push_back(MakeBatch(*c));
    }
    // Ties go by hierarchy order: each canvas's path of sibling indices from its root, found once
    // here rather than in every comparison (a root's index is a search of the scene's roots).
    StableSortInPlace(_batches.begin(), _batches.end(), [this](const Batch& a, const Batch& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
        const int* pa = _paths.data() + a.pathFirst;
        const int* pb = _paths.data() + b.pathFirst;
        // The path {0, 2} comes before {0, 2, 1}, as a prefix sorts first, and both come before
        // {1}.
        return std::lexicographical_compare(pa, pa + a.pathSize, pb, pb + b.pathSize);
    });
    for (const Batch& b : _batches) {
        Object& root = b.canvas->GetObject();
        // The walk syncs only from the root down, so any rects above it are brought up to date
        // here.
        if (auto* rt = FirstComponentOf<RectTransform>(root)) rt->SyncLayout();
        Visit(root, InheritedContext(*b.canvas), true);
    }
}

// Lists an object's graphics and then its children's, so children come later and lie on top. The
// context is passed by value, so a clip or raycaster set here reaches the descendants but not the
// siblings.
void UiSystem::Visit(Object& o, Context ctx, bool isBatchRoot) {
    // Ending here leaves out the whole subtree, so no child needs to check its ancestors.
    if (o.IsDestroying() || !o.ActiveSelf()) return;
    // What the object holds, in one pass over its components (each the first of its kind, as
    // the object's own lookups would find it).
    Canvas* nested = nullptr;
    GraphicRaycaster* raycaster = nullptr;
    Mask* mask = nullptr;
    RectTransform* rt = nullptr;
    bool rectFound = false, hasGraphic = false;
    for (const auto& owned : o.Components()) {
        Component* c = owned.get();
        const bool live = c->Enabled() && !c->IsDestroying();
        if (!nested && live) nested = ComponentAs<Canvas>(c);
        if (!raycaster && live) raycaster = ComponentAs<GraphicRaycaster>(c);
        if (!mask && live) mask = ComponentAs<Mask>(c);
        if (!rectFound) {
            if (auto* r = ComponentAs<RectTransform>(c)) {
                // Follows the rule in FirstComponentOf: when the first match is being destroyed,
                // the object's own lookup decides.
                rt = r->IsDestroying() ? o.GetComponent<RectTransform>() : r;
                rectFound = true;
            }
        }
        hasGraphic = hasGraphic || IsComponentOf<Graphic>(*c);
    }
    if (!isBatchRoot && nested) {
        // Its batch lists this subtree, and going on would list it twice.
        if (nested->OverrideSorting()) return;  // draws as its own unit
        if (raycaster) ctx.raycaster = raycaster;
    }
    if (rt) rt->Sync();  // parents were synced on the way down
    if (hasGraphic && rt) {
        // A hidden mask graphic still gets an entry, because Raycast reads the same list and must
        // be able to hit it.
        const bool drawn = !(mask && !mask->ShowMaskGraphic());
        for (std::size_t i = 0; i < o.Components().size(); ++i) {
            auto* g = ComponentAs<Graphic>(o.Components()[i].get());
            if (!g || !g->Enabled() || g->IsDestroying()) continue;
            const bool clipped = ctx.clipped && g->Maskable();
            _entries.push_back({g, rt, ctx.canvas, ctx.raycaster, ctx.sortingOrder, ctx.worldSpace, drawn, clipped,
                                clipped ? ctx.clip : UiRect{}});
        }
    }
    // Comes after the object's own graphics, so a mask clips its descendants and not itself.
    // Nested masks narrow the clip to their overlap.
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
        RectTransform* rt = e.rect;
        UiDrawItem& item = items.emplace_back();
        item.graphic = Ref<Graphic>(e.graphic);
        item.canvas = Ref<Canvas>(e.canvas);
        item.sortingOrder = e.sortingOrder;
        item.worldSpace = e.worldSpace;
        // The walk has just laid every element out: corners as they stand.
        item.worldCorners = rt->PlacedWorldCorners();
        item.screenRect = RectTransform::ScreenBounds(item.worldCorners, e.worldSpace ? this : nullptr);
        item.color = e.graphic->GetColor();
        item.clipped = e.clipped;
        item.clipRect = e.clip;
        // Called last, once the shared fields are set, so the graphic adds the fields of its own
        // kind.
        e.graphic->FillDrawItem(item);
    }
}

// Appends the hits to the results without clearing or sorting them. A null raycaster accepts
// graphics of every canvas.
void UiSystem::Raycast(const GraphicRaycaster* raycaster, const Vec2& screen, std::vector<RaycastResult>& results,
                       std::uint64_t pass) {
    // Pass 0 rebuilds each time. Another number rebuilds once, and further calls with it reuse the
    // entries until something else rebuilds them.
    if (pass == 0 || pass != _builtForPass) Rebuild();
    _builtForPass = pass;
    for (std::size_t i = 0; i < _entries.size(); ++i) {
        const Entry& e = _entries[i];
        if (!e.graphic->RaycastTarget()) continue;
        if (raycaster && e.raycaster != raycaster) continue;
        // Tested before the plane projection, so a point outside the mask costs only a rectangle
        // test.
        if (e.clipped && !e.clip.Contains(screen)) continue;
        RectTransform* rt = e.rect;
        Vec3 world;
        if (!rt->ScreenPointToWorldPoint(screen, world)) continue;
        const Vec2 local = rt->WorldToLocalPoint(world);
        // The test runs in local space, so a rotated element is hit by its true shape and not by
        // its screen bounds.
        if (!rt->Rect().Contains(local) || !e.graphic->HitTest(local)) continue;
        RaycastResult hit;
        hit.object = Ref<Object>(&e.graphic->GetObject());
        hit.sortingOrder = e.sortingOrder;
        // The index in draw order, so of two overlapping hits the larger depth is the one drawn
        // later.
        hit.depth = static_cast<int>(i);
        hit.screenPosition = screen;
        hit.worldPosition = world;
        Vec3 origin, direction;
        // Measured from the ray's origin for world-space canvases; screen-space hits have distance
        // 0.
        hit.distance = (e.worldSpace && ScreenToRay(screen, origin, direction))
                           ? glm::length(world - origin)
                           : 0.0f;
        results.push_back(hit);
    }
}

}  // namespace engine
