/*
 * Records a rectangle's canvas state, raises its sorting order and later puts the state back.
 * Initialize runs from the constructor and must come first, since Change and Reset work on the
 * components it finds or adds. The components are held by Ref, so one that has since been
 * destroyed is skipped.
 */
#include "game/tutorial/SortingOrderWorker.h"

#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace Tavrin::Tutorial {

SortingOrderWorker::SortingOrderWorker(engine::RectTransform& rect, int sortingOrder) : _rect(&rect), _sortingOrder(sortingOrder) {
    Initialize();
}

// Meant to run once per worker: a second run would find the canvas added by the first, take it for
// an existing one, and Reset would then leave it in place.
void SortingOrderWorker::Initialize() {
    engine::RectTransform* rect = _rect.Get();
    if (!rect) return;
    engine::Object& o = rect->GetObject();
    if (engine::Canvas* canvas = o.GetComponent<engine::Canvas>()) {
        _hasCanvas = true;
        // Saved before Change overwrites them: a canvas at order 3 lifted to 50 goes back to 3 on
        // Reset.
        _oldOverrideSorting = canvas->OverrideSorting();
        _oldSortingOrder = canvas->SortingOrder();
        _canvas = canvas;
    } else {
        _hasCanvas = false;
        _canvas = o.AddComponent<engine::Canvas>();
    }
    if (engine::GraphicRaycaster* raycaster = o.GetComponent<engine::GraphicRaycaster>()) {
        _hasGraphicRayCaster = true;
        _graphicRaycaster = raycaster;
    } else {
        _hasGraphicRayCaster = false;
        _graphicRaycaster = o.AddComponent<engine::GraphicRaycaster>();
    }
}

void SortingOrderWorker::Change() {
    if (engine::Canvas* canvas = _canvas.Get()) {
        canvas->SetOverrideSorting(true);
        canvas->SetSortingOrder(_sortingOrder);
    }
}

void SortingOrderWorker::Reset() {
    if (!_hasGraphicRayCaster) {
        if (engine::GraphicRaycaster* raycaster = _graphicRaycaster.Get()) raycaster->GetWorld().Destroy(raycaster);
    }
    engine::Canvas* canvas = _canvas.Get();
    if (!canvas) return;
    // A canvas added by this worker is destroyed whole, so it has no old values to restore.
    if (!_hasCanvas) {
        canvas->GetWorld().Destroy(canvas);
        return;
    }
    canvas->SetOverrideSorting(_oldOverrideSorting);
    canvas->SetSortingOrder(_oldSortingOrder);
}

}  // namespace Tavrin::Tutorial
