#pragma once

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Routine.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/StackQueue.h"

// What the popup and overlay managers share about their wait lists: the content-type lists they
// keep in scene data, where a new request goes, and the keyed routine that drains the list.
namespace KestrumNavigation::Models {

// Content types kept in scene data: a blacklist entry, the no-duplicate list.
struct ContentTypeList {
    std::vector<std::string> List;
    ContentTypeList() = default;
    explicit ContentTypeList(std::vector<std::string> items) : List(std::move(items)) {}
    bool Contains(const std::string& contentType) const {
        return std::find(List.begin(), List.end(), contentType) != List.end();
    }
    friend bool operator==(const ContentTypeList&, const ContentTypeList&) = default;
    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("List", List);
    }
};

// Whether an entry of the wait list asks for the content type.
template <class ViewInfo>
bool WaitListHolds(const StackQueue<ViewInfo>& list, const std::string& contentType) {
    for (const ViewInfo& entry : list)
        if (entry.Params && entry.Params->ContentType() == contentType) return true;
    return false;
}

// A request that has to wait (blacklisted, or nothing may open now) is turned into a stacked
// one; stacked requests go on top of the list, queued ones at its back.
template <class ViewInfo>
void AddToWaitList(StackQueue<ViewInfo>& list, ViewInfo entry, bool mustWait) {
    if (mustWait) entry.Params->SetNavigationType(NavigationType::Stack);
    if (entry.Params->NavigationType() == NavigationType::Stack) list.Push(std::move(entry));
    else list.Enqueue(std::move(entry));
}

// Whether the front of a manager's wait list may open now. `enabled` is the manager's master
// switch; a forced front opens whatever else holds. While the active screen or the front is
// blacklisted the list stays shut, and `hold` parks it until the screen changes (only when
// `mayHold`: the open routine asks so, a registration only looks).
template <class Hold>
bool MayOpenFront(bool enabled, bool frontForced, bool activeBlacklisted, bool hasFront, bool frontBlacklisted,
                  bool mayHold, Hold&& hold) {
    if (enabled && frontForced) return true;
    if (activeBlacklisted) {
        if (mayHold) hold();
        return false;
    }
    if (!hasFront) return enabled;
    if (!mayHold || !frontBlacklisted) return enabled && !frontBlacklisted;
    hold();
    return false;
}

// The keyed routine that opens a manager's wait list entry by entry: started again on every
// registration and close, stopped while the list is held back.
class WaitListRoutine {
public:
    void Restart(engine::Routine routine) {
        _key = KestrumCoroutine::CoroutineController::GenerateKey(routine);
        KestrumCoroutine::CoroutineController::StartCoroutine(std::move(routine), true);
    }
    void Stop() {
        using KestrumCoroutine::CoroutineController;
        if (!_key.empty() && CoroutineController::Coroutines.count(_key)) CoroutineController::StopCoroutine(_key);
    }

private:
    // Key of the routine started last.
    std::string _key;
};

}  // namespace KestrumNavigation::Models
