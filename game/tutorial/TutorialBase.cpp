#include "game/tutorial/TutorialBase.h"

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

void TutorialBase::StartGesture(engine::Routine routine, const char* key) {
    KestrumCoroutine::EnumeratorExtensions::StartKeyedCoroutine(std::move(routine), std::string(key), false);
}

void TutorialBase::StopGesture(const char* key) {
    if (KestrumCoroutine::CoroutineController::IsCoroutineRunning(key)) KestrumCoroutine::CoroutineController::StopCoroutine(key);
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
