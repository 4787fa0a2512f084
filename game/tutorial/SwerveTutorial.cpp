/*
 * Swings the hand between two points with two chained tweens. OnPlay shows and presses the hand,
 * then Swerve moves it from the centre to the left point, and that tween's end starts the endless
 * swing to the right and back. Callbacks hold weak references and check IsPlaying, so a stopped
 * tutorial does not start the next leg.
 */
#include "game/tutorial/SwerveTutorial.h"

#include "engine/tween/Tweens.h"

namespace Tavrin::Tutorial::Tutorials {

SwerveTutorial::SwerveTutorial(const engine::Vec3& leftPoint, const engine::Vec3& rightPoint)
    : _leftPoint(leftPoint), _rightPoint(rightPoint), _center((leftPoint + rightPoint) * 0.5f) {
    // The hand waits at the centre from construction on, so the first leg is half a swing: with
    // ends at x 200 and 600 it goes from 400 to 200 in one second at kSpeed.
    if (TutorialHandBehaviour* hand = Hand()) hand->SetUiPosition(_center);
}

void SwerveTutorial::OnPlay() {
    if (!CanShowGesture("SwerveTutorial")) return;
    TutorialHandBehaviour* hand = Hand();
    std::weak_ptr<SwerveTutorial> weak = WeakSelf<SwerveTutorial>();
    engine::Ref<TutorialHandBehaviour> handRef(hand);
    hand->Show(true, [weak, handRef] {
        TutorialHandBehaviour* h = handRef.Get();
        if (!h) return;
        h->DoPointerDown([weak] {
            if (auto self = weak.lock(); self && self->IsPlaying()) self->Swerve();
        });
    });
}

void SwerveTutorial::Swerve() {
    TutorialHandBehaviour* hand = Hand();
    if (!hand) return;
    std::weak_ptr<SwerveTutorial> weak = WeakSelf<SwerveTutorial>();
    _tweener = engine::Tweens::MoveTo(hand->GetTransform(), _leftPoint, kSpeed)
                   .SetSpeedBased()
                   .SetEase(engine::Ease::Linear)
                   .SetRealTime()
                   .OnComplete([weak] {
                       auto self = weak.lock();
                       TutorialHandBehaviour* h = self ? self->Hand() : nullptr;
                       if (!self || !self->IsPlaying() || !h) return;
                       // The loop must start at the left point, because Yoyo returns to where the
                       // tween began. With ends 400 pixels apart each crossing takes two seconds.
                       self->_tweener = engine::Tweens::MoveTo(h->GetTransform(), self->_rightPoint, kSpeed)
                                            .SetSpeedBased()
                                            .SetEase(engine::Ease::Linear)
                                            .SetRealTime()
                                            .SetLoops(-1, engine::LoopType::Yoyo);
                   });
}

// _tweener holds whichever leg is running, since the second replaces the first, so one Kill covers
// both.
void SwerveTutorial::OnStop() { _tweener.Kill(); }

}  // namespace Tavrin::Tutorial::Tutorials
