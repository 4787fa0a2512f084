#pragma once

#include <string>

#include "engine/core/Event.h"

namespace Tavrin::Tutorial::StepSystem::Steps::Abstract {

// One step of a tutorial sequence: shows a hand tutorial and completes on a player action. Steps
// live in scene data inside their sequence.
class TutorialStep {
public:
    engine::Event<> Started;
    engine::Event<> Completed;

    TutorialStep() = default;
    virtual ~TutorialStep() = default;
    TutorialStep(const TutorialStep&) = delete;
    TutorialStep& operator=(const TutorialStep&) = delete;

    bool IsStarted() const { return _isStarted; }
    void SetIsStarted(bool started) { _isStarted = started; }

    // The step's class name.
    virtual std::string Name() const = 0;
    virtual void Initialize() {}
    virtual void Dispose() { _isStarted = false; }
    virtual void Cancel() { Dispose(); }
    virtual void Release() {}
    virtual void Restart();
    virtual void OnStart() = 0;
    virtual void OnComplete() = 0;

    void Start();
    void Complete();

private:
    bool _isStarted = false;
};

}  // namespace Tavrin::Tutorial::StepSystem::Steps::Abstract
