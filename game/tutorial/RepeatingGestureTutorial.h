#pragma once

#include <memory>

#include "engine/core/Routine.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// A hand gesture shown again and again with a short pause between: each cycle starts the
// gesture, waits for its last callback, then pauses. Stopping hides the hand at once.
class RepeatingGestureTutorial : public TutorialBase {
public:
    static constexpr float kTapDelaySeconds = 0.4f;

protected:
    RepeatingGestureTutorial(const char* kind, const char* routineKey) : _kind(kind), _routineKey(routineKey) {}

    // Starts one gesture on the hand; `released` is set by its last callback.
    virtual void StartCycle(TutorialHandBehaviour& hand, const std::shared_ptr<bool>& released) = 0;

    void OnPlay() override;
    void OnStop() override;

private:
    static engine::Routine GestureRoutine(std::weak_ptr<RepeatingGestureTutorial> weak);

    const char* _kind;
    const char* _routineKey;
    bool _animationActive = false;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
