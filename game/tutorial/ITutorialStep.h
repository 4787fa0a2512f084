/*
 * Interface for one tutorial step that is started and later completed.
 */
#pragma once

namespace Tavrin::Tutorial::StepSystem::Steps::Abstract {

class ITutorialStep {
public:
    virtual ~ITutorialStep() = default;
    virtual void Start() = 0;
    virtual void Complete() = 0;
};

}  // namespace Tavrin::Tutorial::StepSystem::Steps::Abstract
