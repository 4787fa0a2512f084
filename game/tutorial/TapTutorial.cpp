/*
 * Repeats a tap as a coroutine: RunCycle starts the press, its callbacks chain the release, and
 * the release sets the flag TapRoutine polls. A real-time pause follows before the next tap. The
 * public callbacks run from inside that chain and are skipped once the tutorial is no longer
 * playing.
 */
#include "game/tutorial/TapTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void TapTutorial::OnPlay() {
    if (!CanShowGesture("TapTutorial")) return;
    _animationActive = true;
    StartGesture(TapRoutine(WeakSelf<TapTutorial>()), TapRoutineKey);
}

void TapTutorial::ClearCallbacks() {
    onTap = nullptr;
    onPointerDown = nullptr;
    onPointerUp = nullptr;
}

void TapTutorial::OnStop() {
    // Callbacks are dropped first, so ending the gesture and hiding the hand cannot call back into
    // the owner.
    ClearCallbacks();
    StopGesture(TapRoutineKey);
    _animationActive = false;
    if (TutorialHandBehaviour* hand = Hand()) hand->Hide(true);
}

bool TapTutorial::RunCycle(const std::shared_ptr<bool>& released) {
    TutorialHandBehaviour* hand = Hand();
    if (!hand) return false;
    std::weak_ptr<TapTutorial> weak = WeakSelf<TapTutorial>();
    hand->Show(false);
    // Two callbacks are passed: the first runs onPointerDown and starts the release, the second
    // reports onTap.
    hand->DoPointerDown(
        [weak, released] {
            auto self = weak.lock();
            if (!self || !self->IsPlaying()) return;
            if (self->onPointerDown) self->onPointerDown();
            // Looked up again after onPointerDown, since that handler is outside code and the hand
            // may have gone.
            TutorialHandBehaviour* h = self->Hand();
            if (!h) return;
            // The flag is set before the tutorial is checked, so the routine's wait ends even if
            // onPointerUp is skipped.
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
    return true;
}

engine::Routine TapTutorial::TapRoutine(std::weak_ptr<TapTutorial> weak) {
    while (true) {
        // Each tap gets its own flag, shared with its callbacks, so it outlives whichever side
        // finishes first.
        auto released = std::make_shared<bool>(false);
        {
            // This strong reference ends with the inner scope, so the routine does not keep the
            // tutorial alive while it waits.
            auto self = weak.lock();
            if (!self || !self->_animationActive || !self->RunCycle(released)) co_return;
        }
        // Polled rather than a condition wait: a capturing lambda inside a co_yield expression is
        // destroyed twice by GCC 12. At least one frame a cycle, whatever the hand did.
        do {
            co_yield engine::NextFrame();
        } while (!*released);
        // Counted from the release, so the time between taps is the animation's length plus 0.4
        // seconds.
        co_yield engine::WaitRealSeconds(kTapDelaySeconds);
    }
}

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
