#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/tutorial/TutorialStep.h"

namespace Tavrin::Tutorial::StepSystem::Steps::Abstract {

// Runs its sub-steps one after another as one step; completes when the last one has.
class MultiStepTutorial : public TutorialStep {
public:
    ~MultiStepTutorial() override;

    std::string Name() const override { return "MultiStepTutorial"; }
    void Initialize() override;
    void Dispose() override;
    void Release() override;
    // A sequence never initialises its steps, so an empty queue is built here.
    void OnStart() override;
    void OnComplete() override {}
    virtual void OnSubStepCompleted();

    bool StartNextStep();
    void CompleteActiveStep();
    void StartSubStep(TutorialStep& step);

    std::vector<std::unique_ptr<TutorialStep>>& SubSteps() { return _subSteps; }
    TutorialStep* ActiveStep() const { return _activeStep; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_subSteps", _subSteps);
    }

private:
    std::vector<std::unique_ptr<TutorialStep>> _subSteps;
    std::vector<TutorialStep*> _stepQueue;
    TutorialStep* _activeStep = nullptr;
};

}  // namespace Tavrin::Tutorial::StepSystem::Steps::Abstract
