#pragma once

#include <functional>
#include <memory>

#include "engine/core/Routine.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

// Taps on one spot, again and again: press (onTap when the pressed pose is reached,
// onPointerDown when the press has ended), release (onPointerUp), a short pause.
class TapTutorial : public TutorialBase {
public:
    static constexpr const char* TapRoutineKey = "TapRoutine";
    static constexpr float kTapDelaySeconds = 0.4f;

    std::function<void()> onTap;
    std::function<void()> onPointerDown;
    std::function<void()> onPointerUp;

protected:
    void OnPlay() override;
    void OnStop() override;
    void ClearCallbacks() override;

private:
    static engine::Routine TapRoutine(std::weak_ptr<TapTutorial> weak);
    // False when the hand is gone: the gesture ends.
    bool RunCycle(const std::shared_ptr<bool>& released);

    bool _animationActive = false;
};

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
