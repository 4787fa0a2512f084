/*
 * Fades one full-screen image and reports the end of a fade through a guarded callback. Each
 * transition wraps its callback, kills earlier fades, then starts its own, so two fades never
 * compete for the image's alpha. Without an image the callback runs at once, which lets the
 * caller's flow go on.
 */
#include "game/shell/CrossfadeBehaviour.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"

namespace {
// A callback that no exception escapes from: a fade's listener must not stop the tween phase.
std::function<void()> Guarded(const engine::Component* owner, std::function<void()> fn) {
    // An empty function stays empty, so the callers' tests of done still tell whether there is
    // anything to run.
    if (!fn) return {};
    engine::Ref<engine::Component> ref(const_cast<engine::Component*>(owner));
    return [ref, fn = std::move(fn)] { engine::World::Guard(ref.Get(), "fade callback", fn); };
}
}  // namespace

void CrossfadeBehaviour::OnCreate() {
    GetObject().SetActive(true);
    // The reference turns null once the first fader is gone, so a later one can then take its
    // place.
    if (_instance && _instance.Get() != this) {
        GetWorld().Destroy(&GetObject());
        return;
    }
    _instance = this;
}

engine::Image* CrossfadeBehaviour::FadeImage() {
    if (!_imageRead) {
        // Set before the lookup, so a missing image is searched for and warned about only once.
        _imageRead = true;
        if (auto* image = GetComponent<engine::Image>()) {
            _image = image;
            _openColor = image->GetColor();
            _closeColor = _openColor.WithAlpha(0);
        } else {
            engine::Log::Warning(fmt::format("{}: no Image on the fader; fades are skipped", ToString()));
        }
    }
    return _image.Get();
}

void CrossfadeBehaviour::KillFades() {
    if (engine::Image* image = FadeImage()) engine::Tweens::Kill(image, true);
}

void CrossfadeBehaviour::BeginTransition(std::function<void()> onDone) {
    auto done = Guarded(this, std::move(onDone));
    KillFades();
    engine::Image* image = FadeImage();
    if (!image) {
        if (done) done();
        return;
    }
    // Starts from transparent, whatever alpha the last fade left; EndTransition instead starts
    // from the current alpha.
    image->SetColor(_closeColor);
    image->GetObject().SetActive(true);
    engine::Tween t = engine::Tweens::FadeTo(*image, 1.0f, CrossfadeOut).SetRealTime();
    if (done) t.OnComplete(done);
}

void CrossfadeBehaviour::EndTransition(std::function<void()> onDone) {
    auto done = Guarded(this, std::move(onDone));
    KillFades();
    engine::Image* image = FadeImage();
    if (!image) {
        if (done) done();
        return;
    }
    engine::Tween t = engine::Tweens::FadeTo(*image, 0.0f, CrossfadeIn).SetRealTime().SetEase(engine::Ease::InOutExpo);
    if (done) t.OnComplete(done);
}

void CrossfadeBehaviour::FullTransition(std::function<void()> onDone) {
    auto done = Guarded(this, std::move(onDone));
    KillFades();
    engine::Image* image = FadeImage();
    if (!image) {
        if (done) done();
        return;
    }
    image->GetObject().SetActive(true);
    engine::Ref<engine::Image> ref(image);
    // Copied so that the completion lambda needs no access to this object, which may be gone by
    // then.
    const float back = CrossfadeIn;
    engine::Tweens::Sequence()
        .Append(engine::Tweens::FadeTo(*image, 1.0f, CrossfadeOut))
        .SetRealTime()
        .OnComplete([ref, done, back] {
            // The callback runs while the image is opaque. The image is looked up only afterwards,
            // because the callback may destroy it.
            if (done) done();
            // The way back runs in game time, as it always has.
            if (engine::Image* i = ref.Get()) engine::Tweens::FadeTo(*i, 0.0f, back);
        });
}
