#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// Shows a held press letting go, again and again.
class ReleaseInputTutorial : public TutorialBase {
public:
    static constexpr const char* TapRoutineKey = "ReleaseRoutine";
    static constexpr float kTapDelaySeconds = 0.4f;

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    static engine::Routine ReleaseRoutine(std::weak_ptr<ReleaseInputTutorial> weak);

    bool _animationActive = false;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
