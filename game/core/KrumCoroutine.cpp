/*
 * Runs a wrapped routine one step at a time on the shared host, so that flags on the handle can
 * pause or end it between steps. Start launches CallWrapper, which polls those flags, passes on
 * whatever the routine yields, then calls Callback and raises Finished. If the wrapper is
 * destroyed before its loop ends, a guard in its frame takes the key out of the controller's
 * table.
 */
#include "game/core/KrumCoroutine.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/CoroutineController.h"
#include "game/core/CoroutineWorker.h"

namespace KestrumCoroutine {

KrumCoroutine::KrumCoroutine(std::string key, engine::Routine routine, std::function<void(bool)> callback)
    : Callback(std::move(callback)), Key(std::move(key)), _iEnumerator(std::move(routine)) {}

KrumCoroutine::KrumCoroutine(engine::Routine routine, std::function<void(bool)> callback)
    : Callback(std::move(callback)), _iEnumerator(std::move(routine)) {}

bool KrumCoroutine::Start() {
    CoroutineWorker* host = CoroutineWorker::Instance();
    if (!host) return false;
    // Set before the launch because CallWrapper loops only while this is true.
    _running = true;
    const engine::RoutineHandle wrapper = host->StartRoutine(CallWrapper(shared_from_this()));
    if (!host->IsRunning(wrapper)) {
        _running = false;
        return false;
    }
    return true;
}

namespace {
// When the host dies with the wrapper still waiting (the world goes away), the key must not stay
// registered forever, or no routine could start under it again.
struct Abandoned {
    KrumCoroutine* handle;
    bool finished = false;
    ~Abandoned() {
        if (finished || !handle->Key) return;
        auto it = CoroutineController::Coroutines.find(*handle->Key);
        // The pointer check spares a newer handle registered under the same key.
        if (it != CoroutineController::Coroutines.end() && it->second.get() == handle) CoroutineController::Coroutines.erase(it);
    }
};
}  // namespace

// Holding self by value keeps the handle alive until the frame and its guard are gone.
engine::Routine KrumCoroutine::CallWrapper(std::shared_ptr<KrumCoroutine> self) {
    Abandoned guard{self.get()};
    co_yield engine::NextFrame();
    while (self->_running) {
        if (self->_paused) {
            co_yield engine::NextFrame();
            continue;
        }
        bool advanced = false;
        if (self->_iEnumerator.Valid()) {
            try {
                advanced = self->_iEnumerator.MoveNext();
            } catch (const std::exception& e) {
                engine::Log::Exception(fmt::format("Keyed routine '{}' failed and was ended: {}", self->Key.value_or(""), e.what()));
                advanced = false;
            }
        }
        if (advanced) {
            // The host waits on the routine's own yield, so a pause or stop made meanwhile takes
            // effect only afterwards.
            co_yield self->_iEnumerator.TakeCurrent();
        } else {
            self->_running = false;
        }
    }
    guard.finished = true;
    // The key is released by Finished below, whatever the caller's callback does.
    if (self->Callback) {
        try {
            // True only after Stop; a routine that ran out or threw reports false.
            self->Callback(self->_stopped);
        } catch (const std::exception& e) {
            engine::Log::Exception(fmt::format("Completion callback of keyed routine '{}' threw: {}",
                                               self->Key.value_or(""), e.what()));
        } catch (...) {
            engine::Log::Exception(
                fmt::format("Completion callback of keyed routine '{}' threw", self->Key.value_or("")));
        }
    }
    self->Finished.Raise(*self, self->_stopped);
}

}  // namespace KestrumCoroutine
