#include "game/tutorial/TapTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void TapTutorial::OnPlay() {
    _animationActive = true;
    StartGesture(TapRoutine(WeakSelf<TapTutorial>()), TapRoutineKey);
}

void TapTutorial::OnStop() {
    onTap = nullptr;
    onPointerDown = nullptr;
    onPointerUp = nullptr;
    StopGesture(TapRoutineKey);
    _animationActive = false;
    if (TutorialHandBehaviour* hand = Hand()) hand->Hide(true);
}

void TapTutorial::RunCycle(const std::shared_ptr<bool>& released) {
    TutorialHandBehaviour* hand = Hand();
    if (!hand) {
        *released = true;
        return;
    }
    std::weak_ptr<TapTutorial> weak = WeakSelf<TapTutorial>();
    hand->Show(false);
    hand->DoPointerDown(
        [weak, released] {
            auto self = weak.lock();
            if (!self || !self->IsPlaying()) return;
            if (self->onPointerDown) self->onPointerDown();
            TutorialHandBehaviour* h = self->Hand();
            if (!h) return;
            h->DoPointerUp([weak, released] {
                *released = true;
                auto me = weak.lock();
                if (me && me->IsPlaying() && me->onPointerUp) me->onPointerUp();
            });
        },
        [weak] {
            auto self = weak.lock();
            if (self && self->IsPlaying() && self->onTap) self->onTap();
        });
}

engine::Routine TapTutorial::TapRoutine(std::weak_ptr<TapTutorial> weak) {
    while (true) {
        auto released = std::make_shared<bool>(false);
        {
            auto self = weak.lock();
            if (!self || !self->_animationActive) co_return;
            self->RunCycle(released);
        }
        // Polled rather than a condition wait: a capturing lambda inside a co_yield expression is
        // destroyed twice by GCC 12.
        while (!*released) co_yield engine::NextFrame();
        co_yield engine::WaitRealSeconds(kTapDelaySeconds);
    }
}

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
