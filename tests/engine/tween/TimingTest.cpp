/*
 * Checks when single tweens start, advance, loop, pause and finish, by stepping a world a known
 * number of frames and comparing a box with a value computed from the elapsed time. Creating a
 * tween runs none of its callbacks; the effects appear in later steps. As a float, kDt is slightly
 * more than 1/60 s, so 60 frames reach one second, and some tests step one frame more to be
 * clearly past the end. Checks made partway through a tween use a known ease, so that the expected
 * value can be written as a formula.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using engine::Ease;
using engine::LoopType;
using engine::Tweens;
using tweentest::Box;
using tweentest::kDt;

// One sample of a looping tween: the value expected after stepping the given number of frames from
// creation.
struct LoopCase {
    const char* name;
    LoopType type;
    Ease ease;
    int frames;
    double expected;
};

// One-second tweens from 0 to 10 with three loops, sampled at fixed frames.
TEST(TweenLoops, EachLoopKindFollowsItsClosedForm) {
    // Yoyo runs the eased curve backwards. At 1.25 s the position is 0.75, which eases to 0.9375
    // and gives 9.375; easing the way back afresh would give 10 - 4.375 = 5.625.
    const double quad075 = 1 - 0.25 * 0.25;  // out-quad at 0.75
    // At 75 frames (1.25 s) the kinds part ways: restart is at 2.5, yoyo at 7.5, and incremental
    // adds the 10 gained in the first loop to reach 12.5.
    const LoopCase cases[] = {
        {"restart mid first loop", LoopType::Restart, Ease::Linear, 30, 5},
        {"restart second loop", LoopType::Restart, Ease::Linear, 75, 2.5},
        {"restart third loop", LoopType::Restart, Ease::Linear, 150, 5},
        {"restart end", LoopType::Restart, Ease::Linear, 200, 10},
        {"yoyo back", LoopType::Yoyo, Ease::Linear, 75, 7.5},
        {"yoyo back eased", LoopType::Yoyo, Ease::OutQuad, 75, 10 * quad075},
        {"yoyo third loop", LoopType::Yoyo, Ease::Linear, 150, 5},
        {"yoyo odd count ends at end", LoopType::Yoyo, Ease::Linear, 200, 10},
        {"incremental second loop", LoopType::Incremental, Ease::Linear, 75, 12.5},
        {"incremental third loop", LoopType::Incremental, Ease::Linear, 150, 25},
        {"incremental end", LoopType::Incremental, Ease::Linear, 200, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new world and box for each case, so no earlier tween or elapsed time leaks into the
        // next.
        engine::World world;
        Box box;
        engine::Tween t = Tweens::To<float>(box.Get(), box.Set(), 10.0f, 1.0f).SetEase(c.ease).SetLoops(3, c.type);
        world.Step(c.frames);
        EXPECT_NEAR(box.value, c.expected, 2e-3);
        // The three loops last 3 s, so only the 200-frame cases have finished and become inactive.
        EXPECT_EQ(t.IsActive(), c.frames * kDt < 3.0);
    }
}

TEST(TweenLoops, YoyoWithEvenCountEndsAtStartAndStepsAreReported) {
    engine::World world;
    Box box;
    int steps = 0, completes = 0;
    Tweens::To<float>(box.Get(), box.Set(), 10.0f, 0.5f)
        .SetLoops(2, LoopType::Yoyo)
        .OnStepComplete([&] { ++steps; })
        .OnComplete([&] { ++completes; });
    // 40 frames are 0.67 s, past the first half-second loop but not the second. The default ease
    // does not matter, since only the final value is checked.
    world.Step(40);
    EXPECT_EQ(steps, 1);
    world.Step(40);
    EXPECT_FLOAT_EQ(box.value, 0.0f);
    // The last loop reports its step as well as the overall completion.
    EXPECT_EQ(steps, 2);
    EXPECT_EQ(completes, 1);
}

TEST(TweenLoops, EndlessLoopsNeverComplete) {
    engine::World world;
    Box box;
    bool completed = false;
    engine::Tween t = Tweens::To<float>(box.Get(), box.Set(), 10.0f, 1.0f)
                          .SetEase(Ease::Linear)
                          .SetLoops(-1)
                          .OnComplete([&] { completed = true; });
    world.Step(330);  // 5.5 s
    EXPECT_NEAR(box.value, 5.0, 2e-3);
    EXPECT_TRUE(t.IsActive());
    // Five whole loops lie within 5.5 s; the sixth is halfway, which puts the value at 5 again.
    EXPECT_EQ(t.CompletedLoops(), 5);
    EXPECT_FALSE(completed);
}

TEST(TweenTiming, NothingCallsBackAtCreationAndZeroDurationCompletesOnFirstUpdate) {
    engine::World world;
    Box box{1};
    std::vector<std::string> trace;
    engine::Tween t = Tweens::To<float>(box.Get(), box.Set(), 5.0f, 0.0f)
                          .OnStart([&] { trace.push_back("start"); })
                          .OnUpdate([&] { trace.push_back("update"); })
                          .OnComplete([&] { trace.push_back("complete"); })
                          .OnKill([&] { trace.push_back("kill"); });
    EXPECT_TRUE(trace.empty());
    EXPECT_FLOAT_EQ(box.value, 1.0f);
    EXPECT_TRUE(t.IsActive());
    // A single update carries the tween through its whole life, so the four callbacks must arrive
    // in this order within one step.
    world.Step();
    EXPECT_EQ(trace, (std::vector<std::string>{"start", "update", "complete", "kill"}));
    EXPECT_FLOAT_EQ(box.value, 5.0f);
    EXPECT_FALSE(t.IsActive());

    bool called = false;
    // A delayed call with no delay also waits for the next update and does not run inside this
    // statement.
    Tweens::DelayedCall(0, [&] { called = true; });
    EXPECT_FALSE(called);
    world.Step();
    EXPECT_TRUE(called);
}

TEST(TweenTiming, TweenMadeDuringTheTweenPhaseStartsNextFrame) {
    engine::World world;
    Box first, second;
    engine::Tween made;
    Tweens::To<float>(first.Get(), first.Set(), 1.0f, 0.0f).OnComplete([&] {
        made = Tweens::To<float>(second.Get(), second.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    });
    world.Step();
    ASSERT_TRUE(made.IsActive());
    // The new tween must not be advanced by the update that created it; otherwise it would already
    // show one frame here.
    EXPECT_EQ(made.Elapsed(), 0.0);
    EXPECT_FLOAT_EQ(second.value, 0.0f);
    world.Step();
    EXPECT_NEAR(made.Elapsed(), kDt, 1e-9);
    EXPECT_NEAR(second.value, kDt, 1e-6);
}

TEST(TweenTiming, StartValueIsReadWhenTheDelayEnds) {
    engine::World world;
    Box box{0};
    int starts = 0;
    Tweens::To<float>(box.Get(), box.Set(), 10.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetDelay(0.5f)
        .OnStart([&] { ++starts; });
    world.Step(15);
    EXPECT_EQ(starts, 0);
    box.value = 4;  // moved by someone else during the delay
    world.Step(15 + 30);  // the delay is over and half the tween has played
    EXPECT_EQ(starts, 1);
    // 60 frames less the 0.5 s delay leave half the tween: from 4 to 10 that is 7, where a start
    // value read at creation would give 5.
    EXPECT_NEAR(box.value, 4 + 6 * (60 * kDt - 0.5), 2e-3);
}

TEST(TweenTiming, RealTimeRunsAtTimeScaleZeroAndPerTweenScaleSpeedsUp) {
    engine::World world;
    Box game, real, fast;
    Tweens::To<float>(game.Get(), game.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    Tweens::To<float>(real.Get(), real.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime();
    Tweens::To<float>(fast.Get(), fast.Set(), 1.0f, 1.0f).SetEase(Ease::Linear).SetRealTime().SetTimeScale(2);
    // Set before the first step, so the game-time tween gets no time at all while the two
    // real-time ones advance.
    world.GetTime().SetTimeScale(0);
    world.Step(15);
    EXPECT_FLOAT_EQ(game.value, 0.0f);
    EXPECT_NEAR(real.value, 15 * kDt, 1e-5);
    EXPECT_NEAR(fast.value, 30 * kDt, 1e-5);
    world.GetTime().SetTimeScale(0.5f);
    world.Step(30);
    // 30 frames at half speed count as 15 for the game-time tween.
    EXPECT_NEAR(game.value, 15 * kDt, 1e-5);
}

TEST(TweenTiming, SpeedBasedDurationIsDistanceOverSpeed) {
    engine::World world;
    Box box{2};
    // With SetSpeedBased the last argument is units per second: going from 2 to 12 at 5 takes 2 s.
    engine::Tween t = Tweens::To<float>(box.Get(), box.Set(), 12.0f, 5.0f).SetEase(Ease::Linear).SetSpeedBased();
    world.Step(60);
    EXPECT_NEAR(t.Duration(), 2.0, 1e-6);
    EXPECT_NEAR(box.value, 2 + 5 * 60 * kDt, 1e-3);
    world.Step(61);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FLOAT_EQ(box.value, 12.0f);
}

TEST(TweenTiming, FromRelativeAndWholeNumbers) {
    engine::World world;
    Box swapped{3}, given{3}, relative{3};
    int whole = 0;
    // From without a value swaps the ends: the tween starts at 10 and finishes at the box's own 3.
    // From with a value starts there and still ends at 10, while SetRelative adds the 5 to the
    // start and ends at 8.
    Tweens::To<float>(swapped.Get(), swapped.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).From();
    Tweens::To<float>(given.Get(), given.Set(), 10.0f, 1.0f).SetEase(Ease::Linear).From(0.0f);
    Tweens::To<float>(relative.Get(), relative.Set(), 5.0f, 1.0f).SetEase(Ease::Linear).SetRelative();
    Tweens::To<int>([&] { return whole; }, [&](int v) { whole = v; }, 10, 1.0f).SetEase(Ease::Linear);
    world.Step(20);
    const double t = 20 * kDt;
    EXPECT_NEAR(swapped.value, 10 - 7 * t, 1e-4);
    EXPECT_NEAR(given.value, 10 * t, 1e-4);
    EXPECT_NEAR(relative.value, 3 + 5 * t, 1e-4);
    // A third of the way to 10 is 3.33, which reaches the integer setter as 3.
    EXPECT_EQ(whole, 3);
    world.Step(41);
    EXPECT_FLOAT_EQ(swapped.value, 3.0f);
    EXPECT_FLOAT_EQ(relative.value, 8.0f);
    EXPECT_EQ(whole, 10);
}

TEST(TweenTiming, PauseHoldsAndPlayResumes) {
    engine::World world;
    Box box;
    engine::Tween t = Tweens::To<float>(box.Get(), box.Set(), 1.0f, 1.0f).SetEase(Ease::Linear);
    world.Step(10);
    t.Pause();
    EXPECT_FALSE(t.IsPlaying());
    world.Step(20);
    EXPECT_NEAR(box.value, 10 * kDt, 1e-5);
    t.Play();
    world.Step(10);
    // The 20 paused frames are not caught up afterwards: only the 10 before and the 10 after
    // count.
    EXPECT_NEAR(box.value, 20 * kDt, 1e-5);
}

}  // namespace
