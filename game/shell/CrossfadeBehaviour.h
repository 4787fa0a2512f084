#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"


// The full-screen fade image between levels. Fades run in real time. The first fader made is the
// one the level flow uses; another one removes itself.
class CrossfadeBehaviour : public engine::Component {
public:
    static CrossfadeBehaviour* Instance() { return _instance.Get(); }

    // Seconds of the fade back to transparent and of the fade to opaque.
    float CrossfadeIn = 0;
    float CrossfadeOut = 0;

    void OnCreate() override;

    // Fade to opaque, then the callback.
    void BeginTransition(std::function<void()> onDone);
    // Fade to transparent, then the callback.
    void EndTransition(std::function<void()> onDone);
    // Fade to opaque, the callback, then fade back.
    void FullTransition(std::function<void()> onDone);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("CrossfadeIn", CrossfadeIn);
        ar.Field("CrossfadeOut", CrossfadeOut);
    }

private:
    // The image on this object, read once; null (with a warning) when there is none.
    engine::Image* FadeImage();
    void KillFades();

    static inline engine::Ref<CrossfadeBehaviour> _instance;

    engine::Ref<engine::Image> _image;
    bool _imageRead = false;
    engine::Color _openColor;
    engine::Color _closeColor;
};
