#include "game/tutorial/RepeatingGestureTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void RepeatingGestureTutorial::OnPlay() {
    if (!CanShowGesture(_kind)) return;
    _animationActive = true;
    StartGesture(GestureRoutine(WeakSelf<RepeatingGestureTutorial>()), _routineKey);
}

void RepeatingGestureTutorial::OnStop() {
    StopGesture(_routineKey);
    _animationActive = false;
    if (TutorialHandBehaviour* hand = Hand()) hand->Hide(true);
}

engine::Routine RepeatingGestureTutorial::GestureRoutine(std::weak_ptr<RepeatingGestureTutorial> weak) {
    while (true) {
        auto released = std::make_shared<bool>(false);
        {
            auto self = weak.lock();
            if (!self || !self->_animationActive) co_return;
            TutorialHandBehaviour* hand = self->Hand();
            if (!hand) co_return;
            self->StartCycle(*hand, released);
        }
        // Polled rather than a condition wait: a capturing lambda inside a co_yield expression is
        // destroyed twice by GCC 12. At least one frame a cycle, whatever the hand did.
        do {
            co_yield engine::NextFrame();
        } while (!*released);
        co_yield engine::WaitRealSeconds(kTapDelaySeconds);
    }
}

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
