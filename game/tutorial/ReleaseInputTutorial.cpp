#include "game/tutorial/ReleaseInputTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void ReleaseInputTutorial::OnPlay() {
    if (!CanShowGesture("ReleaseInputTutorial")) return;
    _animationActive = true;
    StartGesture(ReleaseRoutine(WeakSelf<ReleaseInputTutorial>()), TapRoutineKey);
}

void ReleaseInputTutorial::OnStop() {
    StopGesture(TapRoutineKey);
    _animationActive = false;
    if (TutorialHandBehaviour* hand = Hand()) hand->Hide(true);
}

engine::Routine ReleaseInputTutorial::ReleaseRoutine(std::weak_ptr<ReleaseInputTutorial> weak) {
    while (true) {
        auto released = std::make_shared<bool>(false);
        {
            auto self = weak.lock();
            if (!self || !self->_animationActive) co_return;
            TutorialHandBehaviour* hand = self->Hand();
            if (!hand) co_return;
            hand->Show(true);
            engine::Ref<TutorialHandBehaviour> handRef(hand);
            hand->DoRelease([handRef, released] {
                if (TutorialHandBehaviour* h = handRef.Get()) h->Hide(true);
                *released = true;
            });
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
