/*
 * Supplies one release gesture per cycle: the hand is shown, lets go, is hidden, and the flag is
 * set even if the hand is gone.
 */
#include "game/tutorial/ReleaseInputTutorial.h"

namespace Tavrin::Tutorial::Tutorials::Abstract {

void ReleaseInputTutorial::StartCycle(TutorialHandBehaviour& hand, const std::shared_ptr<bool>& released) {
    hand.Show(true);
    engine::Ref<TutorialHandBehaviour> handRef(&hand);
    hand.DoRelease([handRef, released] {
        if (TutorialHandBehaviour* h = handRef.Get()) h->Hide(true);
        *released = true;
    });
}

}  // namespace Tavrin::Tutorial::Tutorials::Abstract
