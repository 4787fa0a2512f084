#include "game/tutorial/PointToTargetTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void PointToTargetTutorial::OnPlay() {
    if (!CanShowGesture("PointToTargetTutorial")) return;
    _animationActive = true;
    StartGesture(PointRoutine(WeakSelf<PointToTargetTutorial>()), PointRoutineKey);
}

void PointToTargetTutorial::OnStop() {
    StopGesture(PointRoutineKey);
    _animationActive = false;
    if (TutorialHandBehaviour* hand = Hand()) hand->Hide(true);
}

engine::Routine PointToTargetTutorial::PointRoutine(std::weak_ptr<PointToTargetTutorial> weak) {
    while (true) {
        auto released = std::make_shared<bool>(false);
        {
            auto self = weak.lock();
            if (!self || !self->_animationActive) co_return;
            TutorialHandBehaviour* hand = self->Hand();
            if (!hand) co_return;
            hand->Show(false);
            hand->DoPoint([released] { *released = true; });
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
