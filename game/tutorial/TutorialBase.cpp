#include "game/tutorial/TutorialBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/CoroutineController.h"
#include "game/tutorial/TutorialResources.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

TutorialBase::TutorialBase() {
    if (TutorialResources* resources = TutorialResources::Instance()) _hand = resources->Hand();
}

TutorialTextBehaviour* TutorialBase::Text() const {
    TutorialResources* resources = TutorialResources::Instance();
    return resources ? resources->Text() : nullptr;
}

bool TutorialBase::CanShowGesture(const char* kind, bool emptyPath) const {
    if (!Hand()) {
        engine::Log::Warning(fmt::format("{}: there is no tutorial hand (TutorialResources or its _hand is missing); "
                                         "no gesture is shown",
                                         kind));
        return false;
    }
    if (emptyPath) {
        engine::Log::Warning(fmt::format("{}: the drag path has no points; no gesture is shown", kind));
        return false;
    }
    return true;
}

void TutorialBase::StartGesture(engine::Routine routine, const char* key) {
    using KestrumCoroutine::CoroutineController;
    const bool free = CoroutineController::Coroutines.count(key) == 0;
    KestrumCoroutine::EnumeratorExtensions::StartKeyedCoroutine(std::move(routine), std::string(key), false);
    // A refused start leaves the key to the routine that holds it.
    if (free)
        if (auto it = CoroutineController::Coroutines.find(key); it != CoroutineController::Coroutines.end()) _gesture = it->second;
}

void TutorialBase::StopGesture(const char* key) {
    using KestrumCoroutine::CoroutineController;
    std::shared_ptr<KestrumCoroutine::KrumCoroutine> own = _gesture.lock();
    _gesture.reset();
    if (!own) return;
    auto it = CoroutineController::Coroutines.find(key);
    if (it != CoroutineController::Coroutines.end() && it->second == own && own->Running()) CoroutineController::StopCoroutine(key);
}

void TutorialBase::Play() {
    _isPlaying = true;
    OnPlay();
    if (onPlay) onPlay();
}

void TutorialBase::Stop() {
    // At shutdown the resources are gone: nothing to reset and nobody to tell.
    TutorialResources* resources = TutorialResources::Instance();
    if (!resources) return;
    // A Stopped listener may drop the last owner of this tutorial.
    std::shared_ptr<TutorialBase> keep = weak_from_this().lock();
    if (!_isPlaying) {
        // Never played (another tutorial held the controller) or stopped already: the hand, the
        // caption and any gesture belong to someone else now, so only this tutorial's own
        // callbacks end.
        std::function<void()> stop = std::move(onStop);
        onStop = nullptr;
        onPlay = nullptr;
        ClearCallbacks();
        if (stop) stop();
        _stopped.Raise();
        return;
    }
    _isPlaying = false;
    if (TutorialTextBehaviour* text = resources->Text()) {
        text->Hide();
        text->Dispose();
    }
    std::function<void()> stop = std::move(onStop);
    onStop = nullptr;
    onPlay = nullptr;
    if (stop) stop();
    OnStop();
    if (TutorialHandBehaviour* hand = _hand.Get()) hand->Dispose();
    _stopped.Raise();
}

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
