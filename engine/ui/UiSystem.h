#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/World.h"
#include "engine/input/RaycastResult.h"
#include "engine/ui/UiDrawItem.h"
#include "engine/ui/UiRect.h"

namespace engine {

class Canvas;
class Graphic;
class GraphicRaycaster;
class RectTransform;

// The registry of canvases and the one place that orders UI for drawing and for hits.
//
// Order: canvases (root canvases and nested ones that override sorting) by effective sorting
// order, ties by hierarchy order; inside a canvas, graphics depth first in hierarchy order (a
// later sibling draws on top; components of one object in their order). Inactive objects and
// disabled graphics are skipped. A Mask clips the maskable graphics below it (not its own) to its
// screen bounds; nested masks intersect; a mask with showMaskGraphic off is not drawn but still
// hit. Masks clip by the axis-aligned screen bounds of the mask.
//
// The presenter calls CollectDrawList once per presented frame:
//   std::vector<UiDrawItem> items;                  // keep it between frames
//   world.GetSystem<UiSystem>().CollectDrawList(items);
//   for (auto& item : items) { ...draw back to front... }
// Items come back to front. Screen-space items have screenRect and worldCorners in pixels;
// world-space items have worldCorners in world space and a screenRect only when a camera
// projection is set.
class UiSystem final : public WorldSystem {
public:
    using WorldToScreenFn = std::function<bool(const Vec3& world, Vec2& screen)>;
    using ScreenToRayFn = std::function<bool(const Vec2& screen, Vec3& origin, Vec3& direction)>;

    explicit UiSystem(World& world);

    void OnPhase(FramePhase) override {}
    std::uint32_t Phases() const override { return 0; }

    void Register(Canvas* canvas);
    void Unregister(Canvas* canvas);
    // Enabled canvases on active objects, in registration order.
    std::size_t CanvasCount() const;

    // Clears and fills the list, back to front.
    void CollectDrawList(std::vector<UiDrawItem>& items);
    // The canvases that draw as units (roots and overriding nested ones), back to front.
    void CollectCanvases(std::vector<Ref<Canvas>>& canvases);

    // Hits of raycast-target graphics at a screen point, for the graphics served by the given
    // raycaster (null: every canvas). Depth is the graphic's place in the draw order.
    // With a pass number (EventSystem::RaycastPass), the raycasters of one pass share one rebuild
    // of the order; 0 rebuilds it for this call.
    void Raycast(const GraphicRaycaster* raycaster, const Vec2& screen, std::vector<RaycastResult>& results,
                 std::uint64_t pass = 0);

    // How world-space canvases meet the screen, given by the camera's owner.
    void SetCameraProjection(WorldToScreenFn worldToScreen, ScreenToRayFn screenToRay);
    bool WorldToScreen(const Vec3& world, Vec2& screen) const;
    bool ScreenToRay(const Vec2& screen, Vec3& origin, Vec3& direction) const;

private:
    struct Batch {
        Canvas* canvas;
        int sortingOrder;
        std::uint32_t pathFirst;  // its hierarchy path in _paths
        std::uint32_t pathSize;
    };
    struct Entry {
        Graphic* graphic;
        RectTransform* rect;
        Canvas* canvas;
        const GraphicRaycaster* raycaster;
        int sortingOrder;
        bool worldSpace;  // its canvas's render mode
        bool drawn;
        bool clipped;
        UiRect clip;
    };
    struct Context {
        Canvas* canvas;
        const GraphicRaycaster* raycaster;
        int sortingOrder;
        bool worldSpace;
        bool clipped;
        UiRect clip;
    };

    void Rebuild();
    Batch MakeBatch(Canvas& canvas);
    void Visit(Object& o, Context ctx, bool isBatchRoot);
    Context InheritedContext(Canvas& canvas);

    std::vector<Ref<Canvas>> _canvases;
    std::vector<Batch> _batches;
    std::vector<int> _paths;
    std::vector<Entry> _entries;
    std::uint64_t _builtForPass = 0;  // the raycast pass the order was last rebuilt for
    WorldToScreenFn _worldToScreen;
    ScreenToRayFn _screenToRay;
};

}  // namespace engine
