#pragma once

namespace engine {

// Easing curves, each in, out and in-out. Linear first; the order is stable because eases are
// stored by value in data.
enum class Ease : int {
    Linear = 0,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};

// The closed forms behind the eases: progress t in [0, 1] to eased progress (0 at 0, 1 at 1;
// back and elastic overshoot in between).
class Easing {
public:
    static constexpr float kDefaultOvershoot = 1.70158f;
    static constexpr float kDefaultAmplitude = 1.0f;

    // overshoot drives the back eases; amplitude and period the elastic ones (period 0 picks the
    // classic 0.3, or 0.45 for in-out).
    static float Evaluate(Ease ease, float t, float overshoot = kDefaultOvershoot, float amplitude = kDefaultAmplitude,
                          float period = 0.0f);
    static const char* Name(Ease ease);
};

}  // namespace engine
