/*
 * Builds sequences of tweens, steps a world by whole frames and compares box values, callback
 * order and warnings with a timeline worked out by hand. The tweens are linear, so a value tells
 * directly how far its tween has played. Boxes hold the numbers being tweened, while string traces
 * and counters record which callbacks have run. Sequences are put together before the first step,
 * because one that is already running refuses further tweens.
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

// The tween reaches the box through lambdas that hold its address, so the box must stay where it
// is while the tween can still write.
engine::Tween Linear(Box& box, float end, float duration) {
    return Tweens::To<float>(box.Get(), box.Set(), end, duration).SetEase(Ease::Linear);
}

// Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number does
// not lose one: 0.75 s gives 45 frames.
int Frames(double seconds) { return static_cast<int>(seconds * 60 + 0.5); }

// a [0, 1], interval, b [1.5, 2.5] joined by c [1.5, 2], a callback at 2.5.
TEST(Sequences, AppendJoinIntervalAndCallbackFollowTheTimeline) {
    engine::World world;
    Box a, b{-1}, c;
    std::vector<std::string> trace;
    engine::Sequence seq = Tweens::Sequence();
    // Join starts c together with b and leaves the end of the timeline at 2.5, so the callback
    // waits for b and not for the shorter c.
    seq.Append(Linear(a, 1, 1))
        .AppendInterval(0.5f)
        .Append(Linear(b, 1, 1).OnStart([&] { trace.push_back("b start"); }))
        .Join(Linear(c, 1, 0.5f))
        .AppendCallback([&] { trace.push_back("callback"); })
        .OnComplete([&] { trace.push_back("complete"); });
    EXPECT_NEAR(seq.Duration(), 2.5, 1e-6);

    world.Step(Frames(0.5));
    EXPECT_NEAR(a.value, 0.5, 1e-3);
    world.Step(Frames(0.75));  // 1.25: in the interval, b not reached yet
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, -1.0f);
    EXPECT_TRUE(trace.empty());
    world.Step(Frames(0.5));  // 1.75
    EXPECT_NEAR(b.value, -1 + 2 * 0.25, 2e-3);
    EXPECT_NEAR(c.value, 0.5, 2e-3);
    // Now at 2.55, past the end. The last callback and the completion both fall due at 2.5, and
    // the callback must come first.
    world.Step(Frames(0.8));
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    EXPECT_FLOAT_EQ(c.value, 1.0f);
    EXPECT_EQ(trace, (std::vector<std::string>{"b start", "callback", "complete"}));
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequences, InsertPrependAndNestedDelaysShiftTheirTweens) {
    engine::World world;
    Box inserted, prepended, delayed, after;
    engine::Sequence seq = Tweens::Sequence();
    seq.Insert(0.2f, Linear(inserted, 1, 1))   // ends up at 0.5..1.5 after the prepends
        .Prepend(Linear(prepended, 1, 0.2f))    // 0..0.2 before the interval is prepended: 0.1..0.3
        .PrependInterval(0.1f)
        .Append(Linear(delayed, 1, 0.5f).SetDelay(0.25f))  // appended at 1.5, starts at 1.75
        .Join(Linear(after, 1, 0.5f));                     // joins at 1.5
    // A nested delay counts towards the length: 1.5 + 0.25 + 0.5.
    EXPECT_NEAR(seq.Duration(), 2.25, 1e-6);
    world.Step(Frames(0.2));
    EXPECT_NEAR(prepended.value, 0.5, 2e-2);
    EXPECT_FLOAT_EQ(inserted.value, 0.0f);
    world.Step(Frames(0.8));  // 1.0
    EXPECT_NEAR(inserted.value, 0.5, 2e-2);
    world.Step(Frames(0.75));  // 1.75
    EXPECT_NEAR(after.value, 0.5, 2e-2);
    EXPECT_NEAR(delayed.value, 0.0, 2e-2);
    world.Step(Frames(0.25));  // 2.0
    EXPECT_NEAR(delayed.value, 0.5, 2e-2);
}

TEST(Sequences, RestartLoopsReplayFromTheStartAndCallAgain) {
    engine::World world;
    Box a{0};
    int calls = 0;
    Tweens::Sequence().Append(Linear(a, 10, 1)).InsertCallback(0.5f, [&] { ++calls; }).SetLoops(3, LoopType::Restart);
    // 1.25 is a quarter into the second loop: the callback of the first loop ran at 0.5, the next
    // is due at 1.5.
    world.Step(Frames(1.25));
    EXPECT_NEAR(a.value, 2.5, 2e-2);
    EXPECT_EQ(calls, 1);
    world.Step(Frames(0.5));
    EXPECT_EQ(calls, 2);
    world.Step(Frames(1.5));
    EXPECT_FLOAT_EQ(a.value, 10.0f);
    EXPECT_EQ(calls, 3);
}

TEST(Sequences, YoyoLoopsPlayTheTimelineBackwards) {
    engine::World world;
    Box a, b;
    engine::Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 1)).Append(Linear(b, 1, 1)).SetLoops(2, LoopType::Yoyo);
    world.Step(Frames(2.5));  // back half a second: b at 0.5, a still at its end
    EXPECT_NEAR(b.value, 0.5, 2e-2);
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    world.Step(Frames(1.0));  // 3.5: into a, backwards
    EXPECT_FLOAT_EQ(b.value, 0.0f);
    EXPECT_NEAR(a.value, 0.5, 2e-2);
    // 4.1 s is past both two-second loops, and an even number of yoyo loops leaves a at its start
    // value.
    world.Step(Frames(0.6));
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(a.value, 0.0f);
}

TEST(Sequences, NestedTweensReadStartValuesWhenReachedAndNestedSequencesRun) {
    engine::World world;
    Box a, b, inner;
    engine::Sequence child = Tweens::Sequence();
    child.Append(Linear(inner, 1, 0.5f));
    engine::Sequence seq = Tweens::Sequence();
    seq.Append(Linear(a, 1, 0.5f)).Append(Linear(b, 2, 1)).Append(child);
    world.Step(Frames(0.25));
    b.value = 1;  // changed before b's turn: b starts from here
    // At 1.0 b is halfway through 0.5..1.5, so going from 1 to 2 gives 1.5. A start value read
    // while building would give 1.
    world.Step(Frames(0.75));
    EXPECT_NEAR(b.value, 1.5, 2e-2);
    // 1.75 is the middle of the child sequence, which plays from 1.5 to 2.0.
    world.Step(Frames(0.75));
    EXPECT_NEAR(inner.value, 0.5, 2e-2);
    world.Step(Frames(0.5));
    EXPECT_FLOAT_EQ(inner.value, 1.0f);
    EXPECT_FALSE(seq.IsActive());
}

TEST(Sequences, MisuseIsRefusedWithAWarning) {
    engine::ScopedLogCapture log;
    engine::World world;
    Box a, b;
    engine::Sequence seq = Tweens::Sequence();
    engine::Tween ta = Linear(a, 1, 1);
    seq.Append(ta);
    seq.Append(ta);  // already in a sequence
    seq.Append(seq);  // itself
    engine::Sequence outer = Tweens::Sequence();
    outer.Append(seq);
    seq.Append(outer);  // would hold its own holder
    // Handing seq to outer is valid and adds no warning, so the three come from the repeated
    // tween, seq inside itself and outer inside seq.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 3);
    world.Step();
    seq.Append(Linear(b, 1, 1));  // running already
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "already running"));
    ta.SetLoops(3);  // nested: timing is the sequence's business now
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "in a sequence"));
    world.Step(Frames(1.1));
    EXPECT_FLOAT_EQ(a.value, 1.0f);
    EXPECT_FLOAT_EQ(b.value, 1.0f);  // refused, so it ran on its own from the start
}

}  // namespace
