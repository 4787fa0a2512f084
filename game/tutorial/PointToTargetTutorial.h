#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// Points at a target again and again: a short push towards it and back, then a pause.
class PointToTargetTutorial : public TutorialBase {
public:
    static constexpr const char* PointRoutineKey = "PointRoutine";
    static constexpr float kTapDelaySeconds = 0.4f;

protected:
    void OnPlay() override;
    void OnStop() override;

private:
    static engine::Routine PointRoutine(std::weak_ptr<PointToTargetTutorial> weak);

    bool _animationActive = false;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
