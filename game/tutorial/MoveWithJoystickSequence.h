#pragma once

#include "game/tutorial/TutorialSequence.h"

namespace Tavrin::Tutorial::StepSystem::Sequences {

// The drag-to-move tutorial: runs at every level start until it has been completed once.
class MoveWithJoystickSequence : public Abstract::TutorialSequence {
public:
    ~MoveWithJoystickSequence() override;
    void OnLevelStarted();
    bool ListensToLevelStarts() const { return _listening; }

protected:
    void OnInitialize(TutorialSequenceData& data) override;

private:
    bool _listening = false;
};

}  // namespace Tavrin::Tutorial::StepSystem::Sequences
