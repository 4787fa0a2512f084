#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/SortingOrderWorker.h"

namespace Tavrin::Tutorial {

// The UI rectangles currently lifted above the focus blocker.
class SortingOrderUtility {
public:
    static inline std::unordered_map<engine::Ref<engine::RectTransform>, std::shared_ptr<SortingOrderWorker>>
        WorkerDictionaryByRect;

    // A rectangle already lifted keeps its first order and is lifted again at once; a new one
    // gets a canvas and raycaster now and counts as lifted after one fixed step of real time.
    static void ChangeSortingOrder(engine::RectTransform& rect, int sortingOrder);
    // Ignored for a rectangle that is not (yet) lifted.
    static void ResetSortingOrder(engine::RectTransform& rect);
    static bool IsLifted(const engine::RectTransform& rect);
    static void ReleaseAll();

private:
    // Lifts made but not yet applied: a second lift in the same fixed step reuses the worker, so
    // what the first one added is what a reset takes back.
    static inline std::unordered_map<engine::Ref<engine::RectTransform>, std::shared_ptr<SortingOrderWorker>> _pending;
};

}  // namespace Tavrin::Tutorial
