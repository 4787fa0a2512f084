/*
 * Runs one tutorial step: it reads the path points, listens for a drag, then plays the hand
 * gesture with its caption. The first drag ends the listening and completes the step, and
 * OnComplete stops the gesture. The _listening flag pairs each Add with one Remove, whichever of
 * drag, Dispose or destructor comes first.
 */
#include "game/tutorial/MoveWithJoystickStep.h"

#include "engine/core/Log.h"
#include "game/shell/InputController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialUtils.h"

namespace Tavrin::Tutorial::StepSystem::Steps {

MoveWithJoystickStep::~MoveWithJoystickStep() { StopListening(); }

void MoveWithJoystickStep::OnStart() {
    PopulateHandPath();
    StartTutorial();
}

// Copies the points' positions at the time of the call, so points that move later do not change
// the path. The old path is cleared first, which lets the step start again.
void MoveWithJoystickStep::PopulateHandPath() {
    _handPath.clear();
    bool missing = false;
    for (const auto& ref : _handPathTransforms) {
        if (engine::Object* point = ref.Get()) _handPath.push_back(point->GetTransform().Position());
        else missing = true;
    }
    if (missing) engine::Log::Warning("MoveWithJoystickStep: a point of the hand's path is missing; it is left out");
}

void MoveWithJoystickStep::StartTutorial() {
    // A repeated start replays the gesture but must not bind the handler twice.
    if (!_listening) {
        InputController::DragBegin.Add(&MoveWithJoystickStep::OnDragBegin, this);
        _listening = true;
    }
    auto tutorial = TutorialController::PlayUiDragTutorial(_handPath);
    TutorialUtils::SetHandText(tutorial, kCaption, TextPosition::Top);
    _tutorial = tutorial;
}

void MoveWithJoystickStep::OnDragBegin(engine::Vec3 /*position*/) {
    // Unbound before completing, so that another drag cannot complete the step a second time.
    StopListening();
    Complete();
}

void MoveWithJoystickStep::OnComplete() {
    // Stopped once: a later stop would reset the shared hand under another tutorial.
    if (auto tutorial = std::move(_tutorial)) tutorial->Stop();
}

void MoveWithJoystickStep::Dispose() {
    TutorialStep::Dispose();
    StopListening();
}

void MoveWithJoystickStep::StopListening() {
    if (!_listening) return;
    InputController::DragBegin.Remove(&MoveWithJoystickStep::OnDragBegin, this);
    _listening = false;
}

}  // namespace Tavrin::Tutorial::StepSystem::Steps
