/*
 * Drives a drag gesture as a coroutine that starts one hand animation per cycle and then waits for
 * it. RunCycle chains the hand's callbacks: show, press, travel the path, let go. The last
 * callback sets a shared flag, which DragRoutine polls each frame before starting the next cycle.
 * The callbacks and the routine hold weak references, so neither keeps the tutorial or the hand
 * alive.
 */
#include "game/tutorial/PathDragTutorial.h"

#include "engine/tween/Tweens.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void PathDragTutorial::OnPlay() {
    if (!CanShowGesture(_kind, ScreenPath().empty())) return;
    StartGesture(DragRoutine(WeakSelf<PathDragTutorial>()), DragRoutineKey);
}

void PathDragTutorial::OnStop() { StopGesture(DragRoutineKey); }

bool PathDragTutorial::RunCycle(const std::shared_ptr<bool>& released) {
    BeforeCycle();
    TutorialHandBehaviour* hand = Hand();
    if (!hand || ScreenPath().empty()) return false;
    // The hand is placed on the first point before it is shown, so it does not appear where the
    // last cycle ended.
    hand->SetUiPosition(ScreenPath().front());
    std::weak_ptr<PathDragTutorial> weak = WeakSelf<PathDragTutorial>();
    engine::Ref<TutorialHandBehaviour> handRef(hand);
    hand->Show(true, [weak, handRef, released] {
        TutorialHandBehaviour* h = handRef.Get();
        if (!h) return;
        h->DoPointerDown([weak, handRef, released] {
            auto self = weak.lock();
            TutorialHandBehaviour* h2 = handRef.Get();
            // The tutorial may have been stopped or destroyed during the press, so both are looked
            // up again before the path starts.
            if (!self || !self->IsPlaying() || !h2) return;
            // Copied out because the end callback does not hold the tutorial, which may be gone by
            // then.
            const LetGo letGo = self->_letGo;
            engine::Tweens::PathTo(h2->GetTransform(), self->ScreenPath(), self->_speed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetRealTime()
                .OnComplete([handRef, released, letGo] {
                    TutorialHandBehaviour* h3 = handRef.Get();
                    if (!h3) return;
                    if (letGo == LetGo::FadingWhileReleasing) {
                        // The fade and the release start together here; in the other case the hand
                        // is hidden from the release's own callback.
                        h3->Hide(false);
                        h3->DoPointerUp([released] { *released = true; });
                        return;
                    }
                    h3->DoPointerUp([handRef, released] {
                        if (TutorialHandBehaviour* h4 = handRef.Get()) h4->Hide(true);
                        *released = true;
                    });
                });
        });
    });
    return true;
}

engine::Routine PathDragTutorial::DragRoutine(std::weak_ptr<PathDragTutorial> weak) {
    while (true) {
        // A new flag for each cycle, so a late callback from an earlier cycle cannot end this one.
        auto released = std::make_shared<bool>(false);
        {
            // The strong reference lives in this inner scope and is dropped before the yield; held
            // across it, a suspended routine would keep the tutorial alive.
            auto self = weak.lock();
            if (!self || !self->IsPlaying() || !self->RunCycle(released)) co_return;
        }
        // Polled rather than a condition wait: a capturing lambda inside a co_yield expression is
        // destroyed twice by GCC 12. At least one frame a cycle, whatever the hand did.
        do {
            co_yield engine::NextFrame();
        } while (!*released);
    }
}

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
