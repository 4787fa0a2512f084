/*
 * Pins down what ends a tween and which callbacks run when it does. Tweens are stopped by handle,
 * by target, by id, all at once, by destroying their target, or from inside their own callbacks.
 * Most tests animate a plain float and record callbacks as text in a trace, so that both the order
 * and the number of calls can be compared. The later tests cover stale handles and a callback that
 * throws.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using engine::Ease;
using engine::Tweens;
using tweentest::Box;
using tweentest::FakeGraphic;
using tweentest::kDt;

using Trace = std::vector<std::string>;

// Makes a linear tween from the box's value to 10 that logs its completion and its kill under the
// given name. The trace is captured by reference and must outlive the tween; the name is copied
// into each callback.
engine::Tween Traced(Box& box, Trace& trace, const std::string& name, float duration = 1) {
    return Tweens::To<float>(box.Get(), box.Set(), 10.0f, duration)
        .SetEase(Ease::Linear)
        .OnComplete([&trace, name] { trace.push_back(name + " complete"); })
        .OnKill([&trace, name] { trace.push_back(name + " kill"); });
}

TEST(TweenKill, KillOrCompleteByHandle) {
    engine::World world;
    Box a, b, c;
    Trace trace;
    engine::Tween ta = Traced(a, trace, "a");
    engine::Tween tb = Traced(b, trace, "b");
    engine::Tween tc = Traced(c, trace, "c").SetDelay(5);
    world.Step(30);
    ta.Kill();
    // Passing true completes before killing, so b jumps to 10 and logs its completion first. The
    // plain kill of a leaves it halfway, at 5, with no completion.
    tb.Kill(true);
    tc.Complete();  // still in its delay: it starts and jumps to the end
    EXPECT_NEAR(a.value, 5, 1e-3);
    EXPECT_FLOAT_EQ(b.value, 10.0f);
    EXPECT_FLOAT_EQ(c.value, 10.0f);
    // Completing also ends in a kill callback, so c logs both although only Complete was called.
    EXPECT_EQ(trace, (Trace{"a kill", "b complete", "b kill", "c complete", "c kill"}));
    EXPECT_FALSE(ta.IsActive());
    ta.Kill(true);  // dead handles do nothing
    world.Step(30);
    EXPECT_NEAR(a.value, 5, 1e-3);
    EXPECT_EQ(trace.size(), 5u);
}

TEST(TweenKill, CompletingInsideItsOwnCompleteCallbackDoesNotCallBackAgain) {
    engine::World world;
    Box box;
    Trace trace;
    engine::Tween t;
    // The new OnComplete replaces the one set by Traced, so its "t complete" never appears. The
    // callback uses t by reference, which works because it first runs in Step, after the
    // assignment.
    t = Traced(box, trace, "t", 0.1f).OnComplete([&] {
        trace.push_back("complete");
        // The tween is already completing, so neither this call nor the next may run the callback
        // again; otherwise it would recurse.
        t.Complete();
        t.Kill(true);
    });
    world.Step(10);
    EXPECT_EQ(trace, (Trace{"complete", "t kill"}));
}

TEST(TweenKill, KillingInsideCallbacksIsSafe) {
    struct Case {
        const char* name;
        int callback;  // 0 start, 1 update, 2 step complete, 3 complete
    };
    for (const Case& c : {Case{"start", 0}, Case{"update", 1}, Case{"step", 2}, Case{"complete", 3}}) {
        SCOPED_TRACE(c.name);
        engine::World world;
        Box box, other;
        Trace trace;
        // Two loops of 0.1 seconds fit well within the 30 frames, so each of the four callbacks
        // gets its turn. The other tween lasts a full second and is still running when the killer
        // strikes.
        engine::Tween t = Traced(box, trace, "t", 0.1f).SetLoops(2);
        engine::Tween o = Traced(other, trace, "o");
        auto killer = [&] {
            t.Kill();
            o.Kill();
            Tweens::KillAll();  // and again, all at once, while the loop is running
        };
        if (c.callback == 0) t.OnStart(killer);
        if (c.callback == 1) t.OnUpdate(killer);
        if (c.callback == 2) t.OnStepComplete(killer);
        // This replaces the completion logger, but the kill logger from Traced stays and is what
        // gets counted.
        if (c.callback == 3) t.OnComplete(killer);
        world.Step(30);
        EXPECT_FALSE(t.IsActive());
        EXPECT_FALSE(o.IsActive());
        // The killer ends each tween by its handle and again through KillAll, yet the kill
        // callback may run only once.
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "t kill"), 1);
        EXPECT_EQ(std::count(trace.begin(), trace.end(), "o kill"), 1);
        // Wherever the callback stopped the tween, the value must not move in later frames.
        const float held = box.value;
        world.Step(30);
        EXPECT_FLOAT_EQ(box.value, held);
    }
}

TEST(TweenKill, KillingFromASequenceCallbackStopsTheRest) {
    engine::World world;
    Box a, b;
    bool completed = false;
    engine::Sequence seq = Tweens::Sequence();
    // The callback sits between the two tweens, so it kills the sequence after a has finished and
    // before b begins.
    seq.Append(Tweens::To<float>(a.Get(), a.Set(), 1.0f, 0.5f))
        .AppendCallback([&] { seq.Kill(); })
        .Append(Tweens::To<float>(b.Get(), b.Set(), 1.0f, 0.5f))
        .OnComplete([&] { completed = true; });
    // Sixty frames would leave time for b to move, so its value of 0 shows that the rest was
    // dropped.
    world.Step(60);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_FLOAT_EQ(b.value, 0.0f);
}

// MoveTo registers the transform as its target and FadeTo the graphic, so killing one leaves the
// other running even though both belong to the same object.
TEST(TweenKill, ByTargetMatchesTheExactObjectTheTweenWasMadeOn) {
    engine::World world;
    engine::Object* o = world.CreateObject("Icon");
    auto* graphic = o->AddComponent<FakeGraphic>();
    engine::Tween move = Tweens::MoveTo(o->GetTransform(), {5, 0, 0}, 1);
    engine::Tween fade = Tweens::FadeTo(*graphic, 0, 1);
    EXPECT_TRUE(Tweens::IsTweening(&o->GetTransform()));
    EXPECT_FALSE(Tweens::IsTweening(o));  // the object itself is a third target
    EXPECT_EQ(Tweens::Kill(o), 0);
    EXPECT_EQ(Tweens::Kill(graphic), 1);
    EXPECT_TRUE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    // With true, the move jumps to its end before it is killed, hence the exact position below.
    EXPECT_EQ(Tweens::Kill(o->GetTransform(), true), 1);
    EXPECT_EQ(o->GetTransform().Position(), engine::Vec3(5, 0, 0));
}

TEST(TweenKill, ByTargetAlsoStopsTheSequencesHoldingItsTweens) {
    engine::World world;
    engine::Object* o = world.CreateObject("Coin");
    Box box;
    bool completed = false;
    engine::Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::To<float>(box.Get(), box.Set(), 1.0f, 1.0f))
        .Append(Tweens::ScaleTo(o->GetTransform(), 2, 1))
        .OnComplete([&] { completed = true; });
    // Ten frames in, the first tween is still running and the scale tween has not begun.
    world.Step(10);
    // The match is on a nested tween, but the whole sequence is completed and killed, and it
    // counts as one. The scale therefore reaches 2 without having started.
    EXPECT_EQ(Tweens::Kill(o->GetTransform(), true), 1);
    EXPECT_FALSE(seq.IsActive());
    EXPECT_TRUE(completed);
    EXPECT_EQ(o->GetTransform().LocalScale(), engine::Vec3(2));
}

TEST(TweenKill, ByIdOfAnyKind) {
    engine::World world;
    Box box;
    engine::Object* o = world.CreateObject("Id");
    auto make = [&] { return Tweens::To<float>(box.Get(), box.Set(), 1.0f, 1.0f); };
    engine::Tween byInt = make().SetId(7);
    engine::Tween byText = make().SetId("pulse");
    engine::Tween byPointer = make().SetId(o);
    engine::Tween other = make();
    // A tween handle can serve as an id. Killing by it ends the tween that carries the id, not the
    // tween used as the id.
    engine::Tween byTween = make().SetId(other);
    engine::Tween untouched = make().SetId(8);
    EXPECT_EQ(Tweens::KillById(7), 1);
    EXPECT_EQ(Tweens::KillById(std::string("pulse")), 1);
    EXPECT_EQ(Tweens::KillById(o), 1);
    EXPECT_EQ(Tweens::KillById(other), 1);
    EXPECT_EQ(Tweens::KillById("7"), 0);  // text never matches a number
    EXPECT_FALSE(byInt.IsActive() || byText.IsActive() || byPointer.IsActive() || byTween.IsActive());
    EXPECT_TRUE(other.IsActive());
    EXPECT_TRUE(untouched.IsActive());
    // The two left are other, which has no id, and untouched, whose id 8 was never asked for.
    EXPECT_EQ(Tweens::KillAll(), 2);
}

TEST(TweenKill, DestroyedTargetsAreKilledWithoutCallbacks) {
    engine::World world;
    engine::Object* o = world.CreateObject("Enemy");
    auto* graphic = o->AddComponent<FakeGraphic>();
    Box box, other;
    Trace trace;
    engine::Tween move = Tweens::MoveTo(o->GetTransform(), {1, 0, 0}, 1).OnKill([&] { trace.push_back("move kill"); });
    engine::Tween fade = Tweens::FadeTo(*graphic, 0, 1).OnComplete([&] { trace.push_back("fade complete"); });
    // This tween animates a plain box, but its target is now the graphic, so it ends with that
    // component.
    engine::Tween custom = Traced(box, trace, "custom").SetTarget(graphic);
    // In a sequence, the dead one drops out and the rest plays on.
    engine::Sequence seq = Tweens::Sequence();
    seq.Append(Tweens::ScaleTo(o->GetTransform(), 3, 0.5f)).Join(Traced(other, trace, "other", 0.5f));
    world.Step(5);
    o->Destroy();
    // Together with the first five frames this makes 45, enough for the half-second sequence but
    // not for the one-second tweens. Those can be inactive only because their target was
    // destroyed.
    world.Step(40);
    EXPECT_FALSE(move.IsActive() || fade.IsActive() || custom.IsActive());
    EXPECT_FALSE(seq.IsActive());
    EXPECT_FLOAT_EQ(other.value, 10.0f);
    // No callback of the tweens on the destroyed object ran. The surviving tween in the sequence
    // logs its completion, but not a kill.
    EXPECT_EQ(trace, (Trace{"other complete"}));
}

TEST(TweenKill, TweensKeepRunningOnInactiveObjects) {
    engine::World world;
    engine::Object* o = world.CreateObject("Hidden");
    Tweens::LocalMoveTo(o->GetTransform(), {0, 4, 0}, 0.5f);
    // Only the object is switched off; its tween is still advanced by the world and reaches the
    // end.
    o->SetActive(false);
    world.Step(40);
    EXPECT_EQ(o->GetTransform().LocalPosition(), engine::Vec3(0, 4, 0));
}

TEST(TweenKill, HandlesStaySafeAfterTheTweenEndsItsRecordIsReusedOrItsWorldIsGone) {
    engine::Tween old;
    {
        engine::World world;
        Box a, b;
        // With zero duration the tween ends as soon as the world steps, which frees its record for
        // the next one.
        old = Tweens::To<float>(a.Get(), a.Set(), 1.0f, 0.0f);
        world.Step(2);
        EXPECT_FALSE(old.IsActive());
        engine::Tween fresh = Tweens::To<float>(b.Get(), b.Set(), 1.0f, 1.0f);
        EXPECT_EQ(fresh.Index(), old.Index());  // the pool reuses the record
        // The old handle has the same index as the new tween but must not act on it, so fresh is
        // still playing after both calls.
        old.Kill();
        old.Pause();
        EXPECT_TRUE(fresh.IsPlaying());
        // Now the handle refers to a running tween at the moment its world is destroyed.
        old = fresh;
    }
    EXPECT_FALSE(old.IsActive());
    old.Kill(true);
    old.Complete();
    // With the world gone the handle reports no manager, and the calls above simply do nothing.
    EXPECT_EQ(old.Manager(), nullptr);
}

TEST(TweenKill, ACallbackThatThrowsIsLoggedAndTheFrameGoesOn) {
    engine::ScopedLogCapture log;
    engine::World world;
    Box a, b;
    // Made before b, so the exception is thrown while b still has to finish in the same frame.
    Tweens::To<float>(a.Get(), a.Set(), 1.0f, 0.0f).OnComplete([] { throw std::runtime_error("boom"); });
    Tweens::To<float>(b.Get(), b.Set(), 1.0f, 0.0f);
    world.Step();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "boom"));
    EXPECT_FLOAT_EQ(b.value, 1.0f);
    // The tween whose callback threw is still cleaned up, and nothing stays active.
    EXPECT_EQ(world.GetSystem<engine::TweenManager>().ActiveCount(), 0);
}

}  // namespace
