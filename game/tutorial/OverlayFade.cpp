/*
 * Fades a UI image in or out through the engine's tweens, or sets the end state at once when play
 * is false. Both directions accept a null image and do nothing then.
 */
#include "game/tutorial/OverlayFade.h"

#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace Tavrin::Tutorial {

void OverlayFade::In(engine::Image* image, float alpha, bool play, float seconds, std::function<void()> onComplete) {
    if (!image) return;
    image->SetEnabled(true);
    // An older fade-out left running would finish later and switch the image off again under this
    // fade-in.
    engine::Tweens::Kill(image);
    if (!play) {
        image->SetColor(image->GetColor().WithAlpha(alpha));
        // The instant path returns here without calling onComplete; it is passed on when a fade is
        // played.
        return;
    }
    engine::Tween fade = engine::Tweens::FadeTo(*image, alpha, seconds).SetRealTime();
    if (onComplete) fade.OnComplete(std::move(onComplete));
}

void OverlayFade::Out(engine::Image* image, bool play, float seconds, std::function<void()> onComplete) {
    if (!image) return;
    engine::Tweens::Kill(image);
    if (!play) {
        image->SetColor(image->GetColor().WithAlpha(0));
        image->SetEnabled(false);
        return;
    }
    // The image may be destroyed before the fade ends, so the callback holds a Ref and checks it;
    // onComplete runs either way.
    engine::Ref<engine::Image> ref(image);
    engine::Tweens::FadeTo(*image, 0.0f, seconds).SetRealTime().OnComplete([ref, onComplete = std::move(onComplete)] {
        if (engine::Image* i = ref.Get()) i->SetEnabled(false);
        if (onComplete) onComplete();
    });
}

}  // namespace Tavrin::Tutorial
