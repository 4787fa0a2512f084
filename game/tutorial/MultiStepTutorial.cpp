/*
 * Runs a list of sub-steps one after another as a single step. Initialize queues them,
 * StartNextStep retires the active one and starts the front of the queue, and each sub-step's
 * Completed event leads to the next. When none is left, this step completes itself.
 */
#include "game/tutorial/MultiStepTutorial.h"

#include <algorithm>

namespace Tavrin::Tutorial::StepSystem::Steps::Abstract {

MultiStepTutorial::~MultiStepTutorial() {
    if (_activeStep) _activeStep->Completed.Remove(&MultiStepTutorial::OnSubStepCompleted, this);
}

void MultiStepTutorial::Initialize() {
    // The queue holds plain pointers to steps kept in _subSteps, so it is valid only while they
    // live. Empty entries are skipped.
    _stepQueue.clear();
    for (const auto& step : _subSteps)
        if (step) _stepQueue.push_back(step.get());
    for (TutorialStep* step : _stepQueue) step->Initialize();
}

void MultiStepTutorial::OnStart() {
    // Finished steps leave the queue, so it is empty after a full run and is filled again for a
    // new one.
    if (_stepQueue.empty()) Initialize();
    StartNextStep();
}

// With A, B and C queued, the end of A removes A and starts B; after C the queue is empty and the
// result is false.
bool MultiStepTutorial::StartNextStep() {
    if (_activeStep) {
        auto it = std::find(_stepQueue.begin(), _stepQueue.end(), _activeStep);
        if (it != _stepQueue.end()) _stepQueue.erase(it);
    }
    CompleteActiveStep();
    if (_stepQueue.empty()) return false;
    StartSubStep(*_stepQueue.front());
    return true;
}

void MultiStepTutorial::CompleteActiveStep() {
    TutorialStep* step = _activeStep;
    if (!step) return;
    // A step no longer marked as started is only disposed, so its completion is not raised again.
    if (step->IsStarted()) {
        step->OnComplete();
        step->SetIsStarted(false);
        step->Completed.Raise();
    }
    step->Dispose();
    _activeStep = nullptr;
}

void MultiStepTutorial::StartSubStep(TutorialStep& step) {
    _activeStep = &step;
    step.OnStart();
    // Set before Started is raised, so its listeners already see the step as started.
    step.SetIsStarted(true);
    step.Started.Raise();
    step.Completed.Add(&MultiStepTutorial::OnSubStepCompleted, this);
}

void MultiStepTutorial::OnSubStepCompleted() {
    // Unbound first, because CompleteActiveStep may raise this same event and would call back into
    // this method.
    if (_activeStep) _activeStep->Completed.Remove(&MultiStepTutorial::OnSubStepCompleted, this);
    if (StartNextStep()) return;
    OnComplete();
    SetIsStarted(false);
    Completed.Raise();
}

void MultiStepTutorial::Dispose() {
    TutorialStep::Dispose();
    if (_activeStep) _activeStep->Completed.Remove(&MultiStepTutorial::OnSubStepCompleted, this);
    // Covers the active step and those still waiting; finished ones were disposed when they left
    // the queue.
    for (TutorialStep* step : _stepQueue) step->Dispose();
}

void MultiStepTutorial::Release() {
    for (const auto& step : _subSteps)
        if (step) step->Release();
}

}  // namespace Tavrin::Tutorial::StepSystem::Steps::Abstract
