#include "game/tutorial/SortingOrderUtility.h"

#include "game/core/CoroutineController.h"

namespace Tavrin::Tutorial {

void SortingOrderUtility::ChangeSortingOrder(engine::RectTransform& rect, int sortingOrder) {
    engine::Ref<engine::RectTransform> key(&rect);
    if (auto it = WorkerDictionaryByRect.find(key); it != WorkerDictionaryByRect.end()) {
        it->second->Change();
        return;
    }
    auto worker = std::make_shared<SortingOrderWorker>(rect, sortingOrder);
    KestrumCoroutine::CoroutineController::DoAfterFixedUpdate(
        [key, worker] {
            if (!key) return;  // the rectangle went away before its lift
            worker->Change();
            WorkerDictionaryByRect[key] = worker;
        },
        std::nullopt, true);
}

void SortingOrderUtility::ResetSortingOrder(engine::RectTransform& rect) {
    auto it = WorkerDictionaryByRect.find(engine::Ref<engine::RectTransform>(&rect));
    if (it == WorkerDictionaryByRect.end()) return;
    std::shared_ptr<SortingOrderWorker> worker = it->second;
    WorkerDictionaryByRect.erase(it);
    worker->Reset();
}

bool SortingOrderUtility::IsLifted(const engine::RectTransform& rect) {
    return WorkerDictionaryByRect.count(engine::Ref<engine::RectTransform>(const_cast<engine::RectTransform*>(&rect))) > 0;
}

void SortingOrderUtility::ReleaseAll() {
    auto workers = std::move(WorkerDictionaryByRect);
    WorkerDictionaryByRect.clear();
    for (auto& [rect, worker] : workers) worker->Reset();
}

}  // namespace Tavrin::Tutorial
