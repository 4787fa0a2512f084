/*
 * Computes easing curves as pure functions of progress, with no shared state. Evaluate picks the
 * formula by enum value and hands the bounce and elastic families to the helpers above it. Most
 * in-out curves are an in half and an out half, each at half height, meeting at 0.5.
 */
#include "engine/tween/Easing.h"

#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;

// Four parabolas of equal curvature. As n equals d squared, the first rises from 0 to 1 at t =
// 1/d. Each later one is centred on its own interval and touches 1 at both ends, dipping to 0.75,
// 0.9375 and 0.984375. At t = 1 the last gives 0.015625 + 0.984375 = 1.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return n * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// Elastic curves share their phase shift: with an amplitude below 1 the wave would not reach the
// end value, so it is raised to 1, as the classic equations do.
void ElasticShape(float amplitude, float period, float& a, float& s) {
    a = amplitude;
    if (a < 1.0f) {
        a = 1.0f;
        s = period / 4.0f;
    } else {
        // The shift makes a * sin(s * 2π / period) equal 1, which is what brings the curve exactly
        // to its end value. For a = 1 it comes to period / 4, the same as the branch above.
        s = period / (2.0f * kPi) * std::asin(1.0f / a);
    }
}

float InElastic(float t, float amplitude, float period) {
    // The ends are returned outright because the decaying wave never quite dies out: at t = 0 the
    // factor is still 2^-10, about 0.001.
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a, s;
    ElasticShape(amplitude, period, a, s);
    t -= 1.0f;
    return -(a * std::pow(2.0f, 10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period));
}

float OutElastic(float t, float amplitude, float period) {
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    float a, s;
    ElasticShape(amplitude, period, a, s);
    // A wave around 1 that shrinks as t grows; at t = 0 the sine term is -1, which cancels the
    // added 1.
    return a * std::pow(2.0f, -10.0f * t) * std::sin((t - s) * (2.0f * kPi) / period) + 1.0f;
}

}  // namespace

// t is not clamped here, so outside [0, 1] polynomial eases extrapolate: InQuad at 2 gives 4.
// Overshoot, amplitude and period are ignored by eases that do not use them.
float Easing::Evaluate(Ease ease, float t, float overshoot, float amplitude, float period) {
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InSine: return 1.0f - std::cos(t * kPi / 2.0f);
        case Ease::OutSine: return std::sin(t * kPi / 2.0f);
        case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1.0f);
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2.0f - t);
        // Both halves give 0.5 at the midpoint: -1 + (4 - 1) * 0.5.
        case Ease::InOutQuad: return t < 0.5f ? 2.0f * t * t : -1.0f + (4.0f - 2.0f * t) * t;
        case Ease::InCubic: return t * t * t;
        case Ease::OutCubic: {
            const float u = t - 1.0f;
            return u * u * u + 1.0f;
        }
        case Ease::InOutCubic: {
            if (t < 0.5f) return 4.0f * t * t * t;
            // u runs from -1 to 0 over the second half; t = 0.75 gives u = -0.5 and a result of
            // 0.9375.
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u + 1.0f;
        }
        case Ease::InQuart: return t * t * t * t;
        case Ease::OutQuart: {
            const float u = t - 1.0f;
            return 1.0f - u * u * u * u;
        }
        case Ease::InOutQuart: {
            if (t < 0.5f) return 8.0f * t * t * t * t;
            // Here u runs from -0.5 to 0, hence the factor 8: 8 * 0.0625 = 0.5 at the midpoint.
            const float u = t - 1.0f;
            return 1.0f - 8.0f * u * u * u * u;
        }
        case Ease::InQuint: return t * t * t * t * t;
        case Ease::OutQuint: {
            const float u = t - 1.0f;
            return 1.0f + u * u * u * u * u;
        }
        case Ease::InOutQuint: {
            if (t < 0.5f) return 16.0f * t * t * t * t * t;
            const float u = 2.0f * t - 2.0f;
            return 0.5f * u * u * u * u * u + 1.0f;
        }
        // The power is still about 0.001 at t = 0, so zero is returned explicitly for a clean
        // start.
        case Ease::InExpo: return t <= 0.0f ? 0.0f : std::pow(2.0f, 10.0f * (t - 1.0f));
        case Ease::OutExpo: return t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
        case Ease::InOutExpo: {
            if (t <= 0.0f) return 0.0f;
            if (t >= 1.0f) return 1.0f;
            if (t < 0.5f) return 0.5f * std::pow(2.0f, 20.0f * t - 10.0f);
            return 1.0f - 0.5f * std::pow(2.0f, -20.0f * t + 10.0f);
        }
        // fmax keeps the root's argument from going negative when t passes 1, which would give
        // NaN.
        case Ease::InCirc: return 1.0f - std::sqrt(std::fmax(0.0f, 1.0f - t * t));
        case Ease::OutCirc: {
            const float u = t - 1.0f;
            return std::sqrt(std::fmax(0.0f, 1.0f - u * u));
        }
        case Ease::InOutCirc: {
            if (t < 0.5f) return 0.5f * (1.0f - std::sqrt(std::fmax(0.0f, 1.0f - 4.0f * t * t)));
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (std::sqrt(std::fmax(0.0f, 1.0f - u * u)) + 1.0f);
        }
        // Negative until t reaches overshoot / (overshoot + 1), about 0.63 with the default, which
        // makes the backward pull.
        case Ease::InBack: return t * t * ((overshoot + 1.0f) * t - overshoot);
        case Ease::OutBack: {
            const float u = t - 1.0f;
            return u * u * ((overshoot + 1.0f) * u + overshoot) + 1.0f;
        }
        case Ease::InOutBack: {
            const float s = overshoot * 1.525f;
            if (t < 0.5f) {
                const float u = 2.0f * t;
                return 0.5f * (u * u * ((s + 1.0f) * u - s));
            }
            const float u = 2.0f * t - 2.0f;
            return 0.5f * (u * u * ((s + 1.0f) * u + s) + 2.0f);
        }
        // A period of zero or less takes the default, which also keeps the helper from dividing by
        // zero.
        case Ease::InElastic: return InElastic(t, amplitude, period > 0.0f ? period : 0.3f);
        case Ease::OutElastic: return OutElastic(t, amplitude, period > 0.0f ? period : 0.3f);
        case Ease::InOutElastic: {
            // Each half is the in or out curve squeezed into half the time.
            const float p = period > 0.0f ? period : 0.45f;
            if (t < 0.5f) return 0.5f * InElastic(2.0f * t, amplitude, p);
            return 0.5f * OutElastic(2.0f * t - 1.0f, amplitude, p) + 0.5f;
        }
        // The out curve turned around in both time and value.
        case Ease::InBounce: return 1.0f - OutBounce(1.0f - t);
        case Ease::OutBounce: return OutBounce(t);
        case Ease::InOutBounce:
            if (t < 0.5f) return 0.5f * (1.0f - OutBounce(1.0f - 2.0f * t));
            return 0.5f * OutBounce(2.0f * t - 1.0f) + 0.5f;
    }
    // A value outside the enum, such as one cast from stored data, behaves as linear.
    return t;
}

const char* Easing::Name(Ease ease) {
    // Indexed by enum value, so the names must stay in the enum's order: OutQuad is 5 in both.
    static constexpr const char* kNames[] = {
        "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",     "InOutQuad",
        "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",  "InQuint",
        "OutQuint",   "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",      "OutCirc",
        "InOutCirc",  "InBack",     "OutBack",      "InOutBack",  "InElastic",  "OutElastic",  "InOutElastic",
        "InBounce",   "OutBounce",  "InOutBounce",
    };
    const int i = static_cast<int>(ease);
    if (i < 0 || i >= static_cast<int>(sizeof(kNames) / sizeof(kNames[0]))) return "Unknown";
    return kNames[i];
}

}  // namespace engine
