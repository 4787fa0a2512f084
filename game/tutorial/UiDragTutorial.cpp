#include "game/tutorial/UiDragTutorial.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Tavrin::Tutorial::Tutorials {

UiDragTutorial::UiDragTutorial(std::vector<engine::Vec3> uiPath) : _uiPath(std::move(uiPath)) {
    if (TutorialHandBehaviour* hand = Hand(); hand && !_uiPath.empty()) hand->SetUiPosition(_uiPath.front());
}

void UiDragTutorial::OnPlay() {
    if (!CanShowGesture("UiDragTutorial", _uiPath.empty())) return;
    StartGesture(DragRoutine(WeakSelf<UiDragTutorial>()), DragRoutineKey);
}

void UiDragTutorial::OnStop() { StopGesture(DragRoutineKey); }

bool UiDragTutorial::RunCycle(const std::shared_ptr<bool>& released) {
    TutorialHandBehaviour* hand = Hand();
    if (!hand || _uiPath.empty()) return false;
    hand->SetUiPosition(_uiPath.front());
    std::weak_ptr<UiDragTutorial> weak = WeakSelf<UiDragTutorial>();
    engine::Ref<TutorialHandBehaviour> handRef(hand);
    hand->Show(true, [weak, handRef, released] {
        TutorialHandBehaviour* h = handRef.Get();
        if (!h) return;
        h->DoPointerDown([weak, handRef, released] {
            auto self = weak.lock();
            TutorialHandBehaviour* h2 = handRef.Get();
            if (!self || !self->IsPlaying() || !h2) return;
            engine::Tweens::PathTo(h2->GetTransform(), self->_uiPath, kSpeed)
                .SetSpeedBased()
                .SetEase(engine::Ease::Linear)
                .SetRealTime()
                .OnComplete([handRef, released] {
                    TutorialHandBehaviour* h3 = handRef.Get();
                    if (!h3) return;
                    h3->Hide(false);
                    h3->DoPointerUp([released] { *released = true; });
                });
        });
    });
    return true;
}

engine::Routine UiDragTutorial::DragRoutine(std::weak_ptr<UiDragTutorial> weak) {
    while (true) {
        auto released = std::make_shared<bool>(false);
        {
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

}  // namespace Tavrin::Tutorial::Tutorials
