/*
 * Finds the component for a tutorial kind, keeps it as the active one and shows it.
 */
#include "game/testing/TutorialController.h"

void TutorialController::Play(TutorialType type, std::function<void()> /*onComplete*/, const std::string& text,
                              float speed) {
    if (_activeTutorial) return;
    engine::Ref<Tutorial> tutorial;
    if (!_tutorialDictionary.TryGetValue(type, tutorial) || !tutorial) return;
    // Set only after a successful lookup: a kind with no entry or an empty reference does not use
    // up the single play.
    _activeTutorial = tutorial;
    tutorial->Animate(text, speed);
}

void TutorialController::StopActiveTutorial() {
    if (Tutorial* active = _activeTutorial.Get()) active->OnFinish(nullptr);
}
