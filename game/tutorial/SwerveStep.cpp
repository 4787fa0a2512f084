/*
 * Runs the swerve step from start to the player's first drag. OnStart reads the two swing ends,
 * subscribes to DragBegin, shows the arrow and plays the gesture. The drag unsubscribes and
 * completes the step; OnComplete stops the gesture, and Dispose hides the arrow.
 */
#include "game/tutorial/SwerveStep.h"

#include "engine/core/Log.h"
#include "game/shell/InputController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialUtils.h"

namespace Tavrin::Tutorial::StepSystem::Steps {

SwerveStep::~SwerveStep() { StopListening(); }

void SwerveStep::OnStart() {
    SetPointPositions();
    StartTutorial();
}

void SwerveStep::SetPointPositions() {
    engine::Object* left = _leftPointTransform.Get();
    engine::Object* right = _rightPointTransform.Get();
    if (!left || !right) engine::Log::Warning("SwerveStep: an end of the swing is missing; the hand stays at the other");
    if (left) _leftPointPosition = left->GetTransform().Position();
    if (right) _rightPointPosition = right->GetTransform().Position();
    // With one end missing both positions become equal: left missing and right at x 300 gives 300
    // for both. With both missing, the earlier values stay.
    if (!left && right) _leftPointPosition = _rightPointPosition;
    if (left && !right) _rightPointPosition = _leftPointPosition;
}

void SwerveStep::StartTutorial() {
    // The flag keeps a repeated start from subscribing twice, which would run OnDragBegin twice
    // for one drag.
    if (!_listening) {
        InputController::DragBegin.Add(&SwerveStep::OnDragBegin, this);
        _listening = true;
    }
    if (engine::Object* arrow = _arrow.Get()) arrow->SetActive(true);
    auto tutorial = TutorialController::PlaySwerveTutorial(_leftPointPosition, _rightPointPosition);
    TutorialUtils::SetHandText(tutorial, kCaption, TextPosition::Top);
    _tutorial = tutorial;
}

void SwerveStep::OnDragBegin(engine::Vec3 /*position*/) {
    // Unsubscribes before completing, so a further drag cannot complete the step again.
    StopListening();
    Complete();
}

void SwerveStep::OnComplete() {
    // The move leaves _tutorial empty, so a second call finds nothing to stop.
    if (auto tutorial = std::move(_tutorial)) tutorial->Stop();
}

void SwerveStep::Dispose() {
    TutorialStep::Dispose();
    if (engine::Object* arrow = _arrow.Get()) arrow->SetActive(false);
    StopListening();
}

void SwerveStep::StopListening() {
    if (!_listening) return;
    InputController::DragBegin.Remove(&SwerveStep::OnDragBegin, this);
    _listening = false;
}

}  // namespace Tavrin::Tutorial::StepSystem::Steps
