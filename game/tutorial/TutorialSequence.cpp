/*
 * Runs a tutorial's steps one after another and notes the progress in the saved record. Initialize
 * fills a queue from that record, Start passes a gate that waits for popups and overlays to close,
 * and StartStep listens to the step's Completed event. That event drives the rest: OnStepCompleted
 * starts the next queued step or, when none is left, completes the sequence. The queue borrows
 * pointers from _steps, which owns the steps.
 */
#include "game/tutorial/TutorialSequence.h"

#include <algorithm>

#include <fmt/format.h>

#include "game/navigation/Nav.h"

namespace Tavrin::Tutorial::StepSystem::Sequences::Abstract {

// Detaches the handlers so no event calls into a destroyed sequence. The steps still exist here,
// since members are destroyed after this body.
TutorialSequence::~TutorialSequence() {
    StopWaitingForScreens();
    if (_activeStep) _activeStep->Completed.Remove(&TutorialSequence::OnStepCompleted, this);
}

// Falls back to the number for an id without a name: 7 gives "7".
std::string TutorialSequence::IdName() const {
    for (const auto& n : EnumNames(_id))
        if (n.value == _id) return std::string(n.name);
    return std::to_string(static_cast<int>(_id));
}

int TutorialSequence::IndexOf(const TutorialStep& step) const {
    for (std::size_t i = 0; i < _steps.size(); ++i)
        if (_steps[i].get() == &step) return static_cast<int>(i);
    return -1;
}

// A repeated call swaps the record but keeps the queue, until Dispose clears the flag. A completed
// record returns before the queue is filled, so a later Start finds no step to run.
void TutorialSequence::Initialize(TutorialSequenceData& data) {
    _data = &data;
    if (_isInitialized) return;
    _isInitialized = true;
    if (_data->IsCompleted) return;
    // With step saving, a record at index 2 resumes at the third step. Without it the sequence
    // starts from the first step, whatever the record says.
    const int start = StepSaving() && _data->IsValid() ? _data->ActiveStepIndex : 0;
    PopulateSkippedSteps(start);
    OnInitialize(data);
}

void TutorialSequence::Start() {
    // A second trigger (a level started again before the player acted) must not complete the
    // running step on the player's behalf.
    if (_isActive) return;
    CheckIfTutorialCanBeStarted();
}

// Returns true when nothing is in the way, the reverse of what the name suggests. When it returns
// false, it has subscribed to the close events that will try the start again.
bool TutorialSequence::CheckIfActivePopupAvailable() {
    KestrumNavigation::PopupManager* popups = KestrumNavigation::Nav::Popup();
    KestrumNavigation::OverlayManager* overlays = KestrumNavigation::Nav::Overlay();
    const bool popupInWay = popups && (!popups->IsQueueStackEmpty() || popups->ActivePopupView());
    const bool overlayInWay = overlays && overlays->ActiveOverlayView();
    if (!popupInWay && !overlayInWay) return true;
    // One subscription each however often the gate refuses: a doubled one would start the
    // sequence twice on one close and end its first step without the player.
    if (popups && !_waitingForPopups) {
        popups->AllPopupsClosed.Add(&TutorialSequence::OnAllOverlaysAndPopupsClosed, this);
        _popupManager = popups;
        _waitingForPopups = true;
    }
    if (overlayInWay && !_waitingForOverlay) {
        overlays->Closed.Add(&TutorialSequence::OnOverlayClosed, this);
        _overlayManager = overlays;
        _waitingForOverlay = true;
    }
    return false;
}

// Unsubscribes from the managers remembered at subscription rather than asking Nav again, which
// might return others by now.
void TutorialSequence::StopWaitingForScreens() {
    if (_waitingForPopups)
        if (KestrumNavigation::PopupManager* popups = _popupManager.Get())
            popups->AllPopupsClosed.Remove(&TutorialSequence::OnAllOverlaysAndPopupsClosed, this);
    if (_waitingForOverlay)
        if (KestrumNavigation::OverlayManager* overlays = _overlayManager.Get())
            overlays->Closed.Remove(&TutorialSequence::OnOverlayClosed, this);
    _waitingForPopups = false;
    _waitingForOverlay = false;
    _popupManager.Reset();
    _overlayManager.Reset();
}

void TutorialSequence::OnOverlayClosed(const std::string& /*contentType*/) {
    // Both subscriptions go before the new check, because the check may add new ones if something
    // else is still open. Clearing afterwards would remove those, and the sequence would wait for
    // nothing.
    StopWaitingForScreens();
    CheckIfTutorialCanBeStarted();
}

void TutorialSequence::OnAllOverlaysAndPopupsClosed() {
    StopWaitingForScreens();
    CheckIfTutorialCanBeStarted();
}

void TutorialSequence::CheckIfTutorialCanBeStarted() {
    if (_isActive) return;
    if (!CheckIfActivePopupAvailable()) return;
    if (!StartNextStep()) return;
    Started.Raise(*this);
    _isActive = true;
}

// Moves on from the active step, if there is one, to the front of the queue. False means the queue
// is empty and nothing was started.
bool TutorialSequence::StartNextStep() {
    if (_activeStep) {
        // The running step stays queued until this point, which lets Cancel keep it for a later
        // start and Dispose reach it through the queue.
        auto it = std::find(_stepQueue.begin(), _stepQueue.end(), _activeStep);
        if (it != _stepQueue.end()) _stepQueue.erase(it);
    }
    CompleteActiveStep();
    TutorialStep* next = nullptr;
    if (!TryGetNextStep(next)) return false;
    StartStep(*next);
    return true;
}

bool TutorialSequence::TryGetNextStep(TutorialStep*& step) const {
    if (_stepQueue.empty()) return false;
    step = _stepQueue.front();
    return true;
}

void TutorialSequence::StartStep(TutorialStep& step) {
    _activeStep = &step;
    step.Completed.Add(&TutorialSequence::OnStepCompleted, this);
    // Written before the step runs, so a save made on StepCompleted already holds the new step.
    // After step 0 of 3 ends, the record says 1 when the controller saves.
    if (_data) _data->ActiveStepIndex = IndexOf(step);
    step.OnStart();
    step.SetIsStarted(true);
    _logger.Debug(fmt::format("[Tutorial][Sequence: {0}] Step started: {1}", IdName(), step.Name()));
    step.Started.Raise();
}

void TutorialSequence::CompleteActiveStep() {
    TutorialStep* step = _activeStep;
    if (!step) return;
    // A step that ended through its own Complete has already cleared this flag, so OnComplete and
    // Completed don't run a second time and it is just disposed.
    if (step->IsStarted()) {
        step->OnComplete();
        step->SetIsStarted(false);
        step->Completed.Raise();
    }
    step->Dispose();
    _activeStep = nullptr;
}

void TutorialSequence::OnStepCompleted() {
    if (_activeStep) {
        // Detached before moving on; StartStep adds the handler again if the same step is run
        // later.
        _activeStep->Completed.Remove(&TutorialSequence::OnStepCompleted, this);
        _logger.Debug(fmt::format("[Tutorial][Sequence: {0}] Step Completed: {1}", IdName(), _activeStep->Name()));
    }
    if (StartNextStep()) StepCompleted.Raise();
    else Complete();
}

void TutorialSequence::Complete() {
    _isActive = false;
    // Set before Completed is raised, because the controller saves inside that event. Dispose
    // comes last, so handlers still see the sequence with its record.
    if (_data) _data->IsCompleted = true;
    _logger.Debug(fmt::format("[Tutorial][Sequence: {0}] All steps completed", IdName()));
    Completed.Raise(*this);
    Dispose();
}

// Stops without completing: the record isn't marked, and the step is kept in the queue, so a later
// Start can run it again.
void TutorialSequence::Cancel() {
    if (TutorialStep* step = _activeStep) {
        step->Cancel();
        step->Completed.Remove(&TutorialSequence::OnStepCompleted, this);
        if (std::find(_stepQueue.begin(), _stepQueue.end(), step) == _stepQueue.end()) _stepQueue.push_back(step);
    }
    _activeStep = nullptr;
    _isActive = false;
}

// Leaves the record and the step objects in place, so Initialize can bind the sequence again with
// a new queue.
void TutorialSequence::Dispose() {
    if (!_isInitialized) return;
    _isInitialized = false;
    _isActive = false;
    StopWaitingForScreens();
    for (TutorialStep* step : _stepQueue) step->Dispose();
    if (_activeStep) _activeStep->Completed.Remove(&TutorialSequence::OnStepCompleted, this);
    _activeStep = nullptr;
    _stepQueue.clear();
    OnDispose();
}

void TutorialSequence::ResetTutorial() { PopulateSkippedSteps(0); }

// Rebuilds the queue from the given position, passing over empty slots. With four steps, index 2
// queues the third and fourth; a negative index queues them all, and 4 or more queues none.
void TutorialSequence::PopulateSkippedSteps(int index) {
    _stepQueue.clear();
    const int count = static_cast<int>(_steps.size());
    for (int i = std::max(index, 0); i < count; ++i)
        if (_steps[i]) _stepQueue.push_back(_steps[i].get());
}

std::vector<TutorialSequence::TutorialStep*> TutorialSequence::TakeSteps(int count) const {
    std::vector<TutorialStep*> out;
    for (int i = 0; i < count && i < static_cast<int>(_steps.size()); ++i)
        if (_steps[i]) out.push_back(_steps[i].get());
    return out;
}

void TutorialSequence::InvokeCompletedEvent() { Completed.Raise(*this); }

}  // namespace Tavrin::Tutorial::StepSystem::Sequences::Abstract
