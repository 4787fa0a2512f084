#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"

namespace Tavrin::Tutorial {

// Lifts one UI rectangle above the rest with a canvas of its own (found or added) and keeps it
// clickable with a raycaster (found or added); Reset takes back exactly what it changed.
class SortingOrderWorker {
public:
    SortingOrderWorker(engine::RectTransform& rect, int sortingOrder);

    void Initialize();
    void Change();
    void Reset();

    int SortingOrder() const { return _sortingOrder; }
    engine::RectTransform* Rect() const { return _rect.Get(); }

private:
    engine::Ref<engine::RectTransform> _rect;
    int _sortingOrder;
    engine::Ref<engine::Canvas> _canvas;
    engine::Ref<engine::GraphicRaycaster> _graphicRaycaster;
    bool _hasCanvas = false;
    bool _hasGraphicRayCaster = false;
    bool _oldOverrideSorting = false;
    int _oldSortingOrder = 0;
};

}  // namespace Tavrin::Tutorial
