#pragma once

#include "game/tutorial/TutorialSequence.h"

namespace Tavrin::Tutorial::StepSystem::Sequences {

// The swerve tutorial. Nothing triggers it; once completed its steps are queued again, so a
// trigger could run it again in the same session.
class SwerveSequence : public Abstract::TutorialSequence {
public:
    void Complete() override;
    void LevelBehaviour_OnStarted() { Start(); }
    void OnSwerveTutorialTriggered() { Start(); }
    void OnDisabled() {}

protected:
    void OnInitialize(TutorialSequenceData& /*data*/) override {}
    void OnDispose() override {}
};

}  // namespace Tavrin::Tutorial::StepSystem::Sequences
