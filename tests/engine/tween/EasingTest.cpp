/*
 * Checks the engine's easing curves against formulas written out independently in double
 * precision. One table pairs each tested ease with its formula, and two tests walk it: the first
 * evaluates the curve directly, the second runs a real tween and samples it frame by frame. The
 * remaining tests cover the default ease and the optional overshoot, amplitude and period
 * arguments.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "TweenTestSupport.h"

namespace {

using engine::Ease;
using tweentest::Box;
using tweentest::kDt;

constexpr double kPi = 3.14159265358979323846;

// Four parabolas of the same steepness, each shifted to its own low point. Since 2.75 * 2.75 =
// 7.5625, the first reaches exactly 1 at t = 1 / 2.75, and the second starts there from 1, dips to
// 0.75 and returns to 1 at 2 / 2.75. The later dips are shallower, to 0.9375 and 0.984375.
double OutBounce(double t) {
    if (t < 1 / 2.75) return 7.5625 * t * t;
    if (t < 2 / 2.75) return 7.5625 * (t - 1.5 / 2.75) * (t - 1.5 / 2.75) + 0.75;
    if (t < 2.5 / 2.75) return 7.5625 * (t - 2.25 / 2.75) * (t - 2.25 / 2.75) + 0.9375;
    return 7.5625 * (t - 2.625 / 2.75) * (t - 2.625 / 2.75) + 0.984375;
}

// Elastic with amplitude 1: s = p / 4.
double OutElastic(double t, double p) {
    if (t <= 0) return 0;
    // The formula alone does not land on 1: with p = 0.3 it gives about 1.0005 at t = 1, so the
    // end is pinned.
    if (t >= 1) return 1;
    return std::pow(2, -10 * t) * std::sin((t - p / 4) * 2 * kPi / p) + 1;
}
// The mirror image of OutElastic: it equals 1 - OutElastic(1 - t, p), so the swing grows towards
// the end.
double InElastic(double t, double p) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    return -std::pow(2, 10 * (t - 1)) * std::sin((t - 1 - p / 4) * 2 * kPi / p);
}

// The formula takes time as a fraction from 0 to 1 and returns progress, which may leave that
// range for the back and elastic eases.
struct EaseCase {
    Ease ease;
    std::function<double(double)> closed;
};

// The overshoot used by the back formulas. InBack is below zero until t = s / (s + 1), about 0.63.
const double s = 1.70158;
// The in-out form uses a larger overshoot, scaled by 1.525, in both of its halves.
const double s2 = 1.70158 * 1.525;

const EaseCase kCases[] = {
    {Ease::Linear, [](double t) { return t; }},
    {Ease::InSine, [](double t) { return 1 - std::cos(t * kPi / 2); }},
    {Ease::OutSine, [](double t) { return std::sin(t * kPi / 2); }},
    {Ease::InOutSine, [](double t) { return (1 - std::cos(kPi * t)) / 2; }},
    {Ease::InQuad, [](double t) { return t * t; }},
    {Ease::OutQuad, [](double t) { return 1 - (1 - t) * (1 - t); }},
    {Ease::InOutQuad, [](double t) { return t < 0.5 ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2) / 2; }},
    {Ease::InCubic, [](double t) { return std::pow(t, 3); }},
    {Ease::OutCubic, [](double t) { return 1 - std::pow(1 - t, 3); }},
    {Ease::InOutCubic, [](double t) { return t < 0.5 ? 4 * std::pow(t, 3) : 1 - std::pow(-2 * t + 2, 3) / 2; }},
    {Ease::InQuart, [](double t) { return std::pow(t, 4); }},
    {Ease::OutQuart, [](double t) { return 1 - std::pow(1 - t, 4); }},
    {Ease::InOutQuart, [](double t) { return t < 0.5 ? 8 * std::pow(t, 4) : 1 - std::pow(-2 * t + 2, 4) / 2; }},
    {Ease::InQuint, [](double t) { return std::pow(t, 5); }},
    {Ease::OutQuint, [](double t) { return 1 - std::pow(1 - t, 5); }},
    {Ease::InOutQuint, [](double t) { return t < 0.5 ? 16 * std::pow(t, 5) : 1 - std::pow(-2 * t + 2, 5) / 2; }},
    {Ease::InExpo, [](double t) { return t == 0 ? 0 : std::pow(2, 10 * t - 10); }},
    {Ease::OutExpo, [](double t) { return t == 1 ? 1 : 1 - std::pow(2, -10 * t); }},
    {Ease::InOutExpo,
     [](double t) {
         // Both ends are returned as they are, because the power never reaches zero: at t = 0 the
         // first half would give 2^-10 / 2, about 0.0005.
         if (t == 0 || t == 1) return t;
         return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
     }},
    {Ease::InCirc, [](double t) { return 1 - std::sqrt(1 - t * t); }},
    {Ease::OutCirc, [](double t) { return std::sqrt(1 - (t - 1) * (t - 1)); }},
    {Ease::InOutCirc,
     [](double t) {
         return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
     }},
    {Ease::InBack, [](double t) { return (s + 1) * t * t * t - s * t * t; }},
    {Ease::OutBack, [](double t) { return 1 + (s + 1) * std::pow(t - 1, 3) + s * std::pow(t - 1, 2); }},
    {Ease::InOutBack,
     [](double t) {
         // The halves meet at 0.5 for whatever s2 is, since its terms cancel at t = 0.5.
         return t < 0.5 ? (std::pow(2 * t, 2) * ((s2 + 1) * 2 * t - s2)) / 2
                        : (std::pow(2 * t - 2, 2) * ((s2 + 1) * (t * 2 - 2) + s2) + 2) / 2;
     }},
    {Ease::InElastic, [](double t) { return InElastic(t, 0.3); }},
    {Ease::OutElastic, [](double t) { return OutElastic(t, 0.3); }},
    {Ease::InOutElastic,
     [](double t) { return t < 0.5 ? InElastic(2 * t, 0.45) / 2 : OutElastic(2 * t - 1, 0.45) / 2 + 0.5; }},
    {Ease::InBounce, [](double t) { return 1 - OutBounce(1 - t); }},
    {Ease::OutBounce, [](double t) { return OutBounce(t); }},
    {Ease::InOutBounce, [](double t) { return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2; }},
};

// The engine works on float arguments and the formulas on double, so the comparison needs a small
// tolerance, a little wider between the ends than at them.
TEST(Easing, EveryEaseMatchesItsClosedFormAndHitsBothEnds) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(engine::Easing::Name(c.ease));
        EXPECT_NEAR(engine::Easing::Evaluate(c.ease, 0.0f), 0.0, 1e-5);
        EXPECT_NEAR(engine::Easing::Evaluate(c.ease, 1.0f), 1.0, 1e-5);
        for (double t : {0.1, 0.25, 0.4, 0.5, 0.6, 0.75, 0.9})
            EXPECT_NEAR(engine::Easing::Evaluate(c.ease, static_cast<float>(t)), c.closed(t), 2e-5) << "t=" << t;
    }
}

// A one-second tween from 10 to 30 sampled at fixed frames (away from the midpoint, where the
// in-out circ curve is vertical) follows 10 + 20 * ease(frames * dt).
TEST(Easing, TweensFollowTheCurveFrameByFrame) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(engine::Easing::Name(c.ease));
        engine::World world;
        Box box{10};
        engine::Tweens::To<float>(box.Get(), box.Set(), 30.0f, 1.0f).SetEase(c.ease);
        int frame = 0;
        for (int sample : {6, 21, 29, 44, 59}) {
            // Step takes a number of frames, so only the difference from the last sample is run:
            // 6, 15, 8, 15 and 15 frames.
            world.Step(sample - frame);
            frame = sample;
            EXPECT_NEAR(box.value, 10 + 20 * c.closed(sample * kDt), 5e-4) << "frame " << sample;
        }
        // Goes past the one-second end, where the value must be exactly the target and no longer
        // merely near it.
        world.Step(2);
        EXPECT_FLOAT_EQ(box.value, 30.0f);
    }
}

// The default is taken when a tween is made, so changing it affects b but not a, which already
// exists. Halfway through, a is at 0.75 on the OutQuad curve and b at 0.5 on the straight line.
TEST(Easing, DefaultIsOutQuadAndConfigurable) {
    engine::World world;
    Box a, b;
    engine::Tweens::To<float>(a.Get(), a.Set(), 1.0f, 1.0f);
    world.GetSystem<engine::TweenManager>().SetDefaultEase(Ease::Linear);
    engine::Tweens::To<float>(b.Get(), b.Set(), 1.0f, 1.0f);
    world.Step(30);
    const double t = 30 * kDt;
    EXPECT_NEAR(a.value, 1 - (1 - t) * (1 - t), 1e-5);
    EXPECT_NEAR(b.value, t, 1e-5);
}

TEST(Easing, OvershootAndElasticShapeAreAdjustable) {
    // With overshoot 3 the InBack formula is 4t^3 - 3t^2, which is -0.25 at t = 0.5.
    EXPECT_NEAR(engine::Easing::Evaluate(Ease::InBack, 0.5f, 3.0f), 4 * 0.125 - 3 * 0.25, 1e-6);
    // Amplitude 2, period 0.5: s = p / (2 pi) * asin(1 / a).
    const double p = 0.5, a = 2, sh = p / (2 * kPi) * std::asin(1 / a), t = 0.3;
    // Here asin(1 / 2) makes the shift p / 12, about 0.0417, and the result is about 0.974. With
    // amplitude 1 the shift would be p / 4, as in the helper above.
    const double expected = a * std::pow(2, -10 * t) * std::sin((t - sh) * 2 * kPi / p) + 1;
    EXPECT_NEAR(engine::Easing::Evaluate(Ease::OutElastic, 0.3f, 1.70158f, 2.0f, 0.5f), expected, 1e-5);
}

}  // namespace
