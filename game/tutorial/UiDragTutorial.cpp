#include "game/tutorial/UiDragTutorial.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"

namespace Tavrin::Tutorial::Tutorials {

UiDragTutorial::UiDragTutorial(std::vector<engine::Vec3> uiPath) : _uiPath(std::move(uiPath)) {
    if (TutorialHandBehaviour* hand = Hand(); hand && !_uiPath.empty()) hand->SetUiPosition(_uiPath.front());
}

void UiDragTutorial::OnPlay() {
    if (_uiPath.empty()) {
        engine::Log::Warning("UiDragTutorial: the drag path has no points; no gesture is shown");
        return;
    }
    StartGesture(DragRoutine(WeakSelf<UiDragTutorial>()), DragRoutineKey);
}

void UiDragTutorial::OnStop() { StopGesture(DragRoutineKey); }

void UiDragTutorial::RunCycle(const std::shared_ptr<bool>& released) {
    TutorialHandBehaviour* hand = Hand();
    if (!hand) {
        *released = true;
        return;
    }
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
}

engine::Routine UiDragTutorial::DragRoutine(std::weak_ptr<UiDragTutorial> weak) {
    while (true) {
        auto released = std::make_shared<bool>(false);
        {
            auto self = weak.lock();
            if (!self || !self->IsPlaying()) co_return;
            self->RunCycle(released);
        }
        // Polled rather than a condition wait: a capturing lambda inside a co_yield expression is
        // destroyed twice by GCC 12.
        while (!*released) co_yield engine::NextFrame();
    }
}

}  // namespace Tavrin::Tutorial::Tutorials
