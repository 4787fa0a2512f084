#pragma once

#include <memory>

#include "game/tutorial/RepeatingGestureTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// Points at a target again and again: a short push towards it and back, then a pause.
class PointToTargetTutorial : public RepeatingGestureTutorial {
public:
    static constexpr const char* PointRoutineKey = "PointRoutine";

protected:
    PointToTargetTutorial() : RepeatingGestureTutorial("PointToTargetTutorial", PointRoutineKey) {}
    void StartCycle(TutorialHandBehaviour& hand, const std::shared_ptr<bool>& released) override;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
