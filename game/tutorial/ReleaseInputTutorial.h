#pragma once

#include <memory>

#include "game/tutorial/RepeatingGestureTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// Shows a held press letting go, again and again.
class ReleaseInputTutorial : public RepeatingGestureTutorial {
public:
    static constexpr const char* TapRoutineKey = "ReleaseRoutine";

protected:
    ReleaseInputTutorial() : RepeatingGestureTutorial("ReleaseInputTutorial", TapRoutineKey) {}
    void StartCycle(TutorialHandBehaviour& hand, const std::shared_ptr<bool>& released) override;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
