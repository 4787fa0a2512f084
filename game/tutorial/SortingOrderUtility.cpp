/*
 * Keeps one worker per lifted rectangle, in two maps that share the same key. A new lift starts in
 * _pending and moves to WorkerDictionaryByRect when the delayed callback applies it. IsLifted and
 * ResetSortingOrder look at the second map alone, while ReleaseAll empties both.
 */
#include "game/tutorial/SortingOrderUtility.h"

#include "game/core/CoroutineController.h"

namespace Tavrin::Tutorial {

void SortingOrderUtility::ChangeSortingOrder(engine::RectTransform& rect, int sortingOrder) {
    engine::Ref<engine::RectTransform> key(&rect);
    if (auto it = WorkerDictionaryByRect.find(key); it != WorkerDictionaryByRect.end()) {
        // The sortingOrder argument is not used here: a rectangle lifted with 10 and requested
        // again with 20 stays at 10.
        it->second->Change();
        return;
    }
    if (_pending.count(key)) return;  // applied with the first request's order
    auto worker = std::make_shared<SortingOrderWorker>(rect, sortingOrder);
    _pending[key] = worker;
    KestrumCoroutine::CoroutineController::DoAfterFixedUpdate(
        [key, worker] {
            // Comparing the worker as well as the key catches a rectangle that was released and
            // lifted again before this callback ran.
            auto it = _pending.find(key);
            // Released meanwhile (ReleaseAll) or replaced: this lift is void.
            if (it == _pending.end() || it->second != worker) return;
            _pending.erase(it);
            if (!key) return;  // the rectangle went away before its lift
            worker->Change();
            WorkerDictionaryByRect[key] = worker;
        },
        std::nullopt, true);
}

void SortingOrderUtility::ResetSortingOrder(engine::RectTransform& rect) {
    auto it = WorkerDictionaryByRect.find(engine::Ref<engine::RectTransform>(&rect));
    if (it == WorkerDictionaryByRect.end()) return;
    // This copy keeps the worker alive after the erase, so Reset still has an object to run on.
    std::shared_ptr<SortingOrderWorker> worker = it->second;
    WorkerDictionaryByRect.erase(it);
    worker->Reset();
}

bool SortingOrderUtility::IsLifted(const engine::RectTransform& rect) {
    return WorkerDictionaryByRect.count(engine::Ref<engine::RectTransform>(const_cast<engine::RectTransform*>(&rect))) > 0;
}

void SortingOrderUtility::ReleaseAll() {
    // Both maps are emptied before the first Reset, so nothing is listed as lifted while the
    // workers undo their changes.
    auto workers = std::move(WorkerDictionaryByRect);
    WorkerDictionaryByRect.clear();
    auto pending = std::move(_pending);
    _pending.clear();
    for (auto& [rect, worker] : workers) worker->Reset();
    // Pending workers need a reset too, because their constructor may already have added a canvas
    // and raycaster.
    for (auto& [rect, worker] : pending) worker->Reset();
}

}  // namespace Tavrin::Tutorial
