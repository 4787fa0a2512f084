#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/core/TavrinKrumLog.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PopupManager.h"
#include "game/tutorial/TutorialSaveData.h"
#include "game/tutorial/TutorialSequenceTypeNames.h"
#include "game/tutorial/TutorialStep.h"

namespace Tavrin::Tutorial::StepSystem::Sequences::Abstract {

// An ordered list of steps that starts on a trigger of its own, waits until no popup or overlay
// is in the way, runs its steps one after another and is completed by its last one. Its progress
// is a record of the saved tutorial progress, handed over by the step controller.
class TutorialSequence {
public:
    using TutorialStep = Steps::Abstract::TutorialStep;
    using TutorialSequenceData = Data::TutorialSequenceData;
    using TutorialSequenceType = Data::TutorialSequenceType;

    // After the first step has started.
    engine::Event<TutorialSequence&> Started;
    engine::Event<TutorialSequence&> Completed;
    // A step completed and the next one has started.
    engine::Event<> StepCompleted;

    TutorialSequence() = default;
    virtual ~TutorialSequence();
    TutorialSequence(const TutorialSequence&) = delete;
    TutorialSequence& operator=(const TutorialSequence&) = delete;

    TutorialSequenceType Id() const { return _id; }
    void SetId(TutorialSequenceType id) { _id = id; }
    bool IsActive() const { return _isActive; }
    bool IsCompleted() const { return _data && _data->IsCompleted; }
    bool IsInitialized() const { return _isInitialized; }
    TutorialStep* ActiveStep() const { return _activeStep; }
    // Held by the start gate until a popup or overlay closes.
    bool IsWaitingForScreens() const { return _waitingForPopups || _waitingForOverlay; }
    std::vector<std::unique_ptr<TutorialStep>>& Steps() { return _steps; }
    const std::vector<TutorialStep*>& StepQueue() const { return _stepQueue; }
    const TutorialSequenceData* SavedData() const { return _data; }

    virtual bool StepSaving() const { return false; }
    virtual bool StartAtInitialize() const { return false; }

    // The record must outlive the sequence's use of it (the step controller hands out records of
    // the player's cached progress).
    void Initialize(TutorialSequenceData& data);
    // Ignored while the sequence runs: its running step ends only on the player's action.
    virtual void Start();
    virtual bool CheckIfActivePopupAvailable();
    virtual void Complete();
    virtual void Cancel();
    void Dispose();
    void ResetTutorial();
    void PopulateSkippedSteps(int index);
    std::vector<TutorialStep*> TakeSteps(int count) const;
    void InvokeCompletedEvent();
    void CheckIfTutorialCanBeStarted();
    bool StartNextStep();
    bool TryGetNextStep(TutorialStep*& step) const;
    void StartStep(TutorialStep& step);
    void CompleteActiveStep();

    void OnStepCompleted();
    void OnOverlayClosed(const std::string& contentType);
    void OnAllOverlaysAndPopupsClosed();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_id", _id);
        ar.Field("_steps", _steps);
    }

protected:
    virtual void OnInitialize(TutorialSequenceData& data) = 0;
    virtual void OnDispose() {}
    std::string IdName() const;

    TavrinLog::KrumLog _logger{"TutorialSequence", TavrinLog::DebugLevels::Debug};

private:
    void StopWaitingForScreens();
    int IndexOf(const TutorialStep& step) const;

    TutorialSequenceType _id = TutorialSequenceType::Invalid;
    std::vector<std::unique_ptr<TutorialStep>> _steps;
    bool _isActive = false;
    TutorialStep* _activeStep = nullptr;
    std::vector<TutorialStep*> _stepQueue;
    bool _isInitialized = false;
    TutorialSequenceData* _data = nullptr;

    bool _waitingForPopups = false;
    bool _waitingForOverlay = false;
    engine::Ref<KestrumNavigation::PopupManager> _popupManager;
    engine::Ref<KestrumNavigation::OverlayManager> _overlayManager;
};

}  // namespace Tavrin::Tutorial::StepSystem::Sequences::Abstract
