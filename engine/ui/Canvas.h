#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class CanvasRenderMode : int { ScreenSpace = 0, WorldSpace };

// The root of a UI tree. A screen-space root canvas covers the screen: it places its own
// transform at the screen centre and scales it so that the reference resolution fits (by width,
// height, or a blend of the two), so world positions under it are screen pixels. A world-space
// canvas keeps its authored transform and size. A canvas under another canvas is nested: it
// draws inside its parent's order unless it overrides sorting.
class Canvas : public Component {
public:
    void OnCreate() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    CanvasRenderMode RenderMode() const;  // nested canvases take their root's
    void SetRenderMode(CanvasRenderMode mode) { _renderMode = mode; }
    int SortingOrder() const { return _sortingOrder; }
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool OverrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    Vec2 ReferenceResolution() const { return _referenceResolution; }
    void SetReferenceResolution(const Vec2& r);
    // 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return _matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float m) { _matchWidthOrHeight = math::Clamp01(m); }

    bool IsRootCanvas() const { return ParentCanvas() == nullptr; }
    // The nearest enabled canvas above this one, and the outermost.
    Canvas* ParentCanvas() const;
    Canvas* RootCanvas();
    // The order this canvas draws with: its own at the root or when overriding, else its parent's.
    int EffectiveSortingOrder() const;
    // Screen pixels per canvas unit (1 for world-space canvases).
    float ScaleFactor() const;
    // The size of a screen-space root canvas in canvas units.
    Vec2 CanvasSize() const;
    bool DrivesOwnTransform() const;
    // Places a screen-space root canvas over the current screen (done before every layout query).
    void ApplyScreenLayout();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("renderMode", _renderMode);
        ar.Field("sortingOrder", _sortingOrder);
        ar.Field("overrideSorting", _overrideSorting);
        ar.Field("referenceResolution", _referenceResolution);
        ar.Field("matchWidthOrHeight", _matchWidthOrHeight);
    }

private:
    CanvasRenderMode _renderMode = CanvasRenderMode::ScreenSpace;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    Vec2 _referenceResolution{1080, 1920};
    float _matchWidthOrHeight = 0;
};

}  // namespace engine
