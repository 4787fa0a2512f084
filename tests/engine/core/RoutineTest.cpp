/*
 * Tests coroutine routines hosted by a component: when each kind of wait resumes, how nesting and
 * hand-stepping work, what stops a routine, how exceptions are reported, and how delayed calls
 * run. Host's routines and hooks write lines tagged with the frame number through Note, and the
 * tests step the world and compare what Take returns. Take also empties the trace, so each
 * comparison covers only what happened since the previous one. Starting a routine runs its first
 * step at once, which is why traces of a fresh world begin at frame 0.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "Trace.h"
#include "engine/core/World.h"

namespace routinetest {

using coretest::Lines;
using coretest::Note;
using coretest::Take;
using engine::Routine;
using engine::World;

std::string Frame(World& w) { return std::to_string(w.GetTime().FrameCount()); }

class Host : public engine::Component {
public:
    // Notes the frame after each of `count` yields of the same wait.
    Routine YieldTimes(engine::Wait wait, int count) {
        // The same wait object is yielded on each pass, so it must be reusable: a second yield may
        // not find it already elapsed.
        for (int i = 0; i < count; ++i) {
            co_yield wait;
            Note("resumed@" + Frame(GetWorld()));
        }
    }

    Routine UntilFlag() {
        // The predicate reads flag through this each time it is tested, so a test can change flag
        // between steps and the next test sees it.
        co_yield engine::WaitUntil([this] {
            Note("tested@" + Frame(GetWorld()));
            return flag;
        });
        Note("passed@" + Frame(GetWorld()));
    }

    Routine EndOfFrameLoop(int count) {
        for (int i = 0; i < count; ++i) {
            Note("step@" + Frame(GetWorld()));
            co_yield engine::EndOfFrame();
            Note("eof@" + Frame(GetWorld()));
        }
    }

    Routine Inner(std::string label) {
        Note(label + ":in@" + Frame(GetWorld()));
        co_yield engine::NextFrame();
        co_yield engine::NextFrame();
        Note(label + ":out@" + Frame(GetWorld()));
    }

    Routine Outer() {
        Note("outer:start@" + Frame(GetWorld()));
        // The outer routine stays suspended until the inner one has ended, then carries on in that
        // same frame.
        co_yield Inner("a");
        Note("outer:between@" + Frame(GetWorld()));
        co_yield Inner("b");
        Note("outer:end@" + Frame(GetWorld()));
    }

    // Steps an inner routine by hand and passes its waits on.
    Routine Wrapper(Routine inner) {
        // MoveNext runs the inner routine up to its next yield and returns false once it has
        // ended. TakeCurrent then hands over the wait it yielded, so the scheduler waits on the
        // wrapper's behalf. The inner routine is a by-value parameter, so it lives in the
        // wrapper's coroutine frame.
        while (inner.MoveNext()) {
            Note("wrapped@" + Frame(GetWorld()));
            co_yield inner.TakeCurrent();
        }
        Note("wrapper:end@" + Frame(GetWorld()));
    }

    Routine ThrowAfter(int frames) {
        for (int i = 0; i < frames; ++i) co_yield engine::NextFrame();
        // The co_yield above makes this a coroutine even for 0 frames, so the exception comes out
        // of the first step and not out of the call that creates the routine.
        throw std::runtime_error("step failed");
    }

    Routine StopSelf() {
        co_yield engine::NextFrame();
        StopAllRoutines();
        Note("after stop");  // the step runs to its next wait; nothing after that
        co_yield engine::NextFrame();
        Note("never");
    }

    Routine Forever(std::string label) {
        for (;;) {
            co_yield engine::NextFrame();
            Note(label + "@" + Frame(GetWorld()));
        }
    }

    Routine Named() const { co_return; }

    void OnFrame() override {
        if (startInFrame) {
            // Cleared first so that only one frame starts the loop. The loop's first step runs
            // inside StartRoutine, which puts its "step" line ahead of this frame's "frame" line.
            startInFrame = false;
            StartRoutine(EndOfFrameLoop(1));
        }
        Note("frame@" + Frame(GetWorld()));
    }
    void OnLateFrame() override { Note("late@" + Frame(GetWorld())); }

    bool flag = false;
    bool startInFrame = false;
};

class RoutineTest : public ::testing::Test {
protected:
    // Discards lines left in the trace, so a test sees only its own.
    void SetUp() override { Take(); }
    // A host with its frame hooks off, so traces show only the routines.
    Host* MakeHost() {
        Host* h = world.CreateObject("Host")->AddComponent<Host>();
        h->SetEnabled(false);  // frame hooks off; routines keep running on a disabled component
        return h;
    }
    // Empties the whole trace but keeps only the resume lines, cut to their frame number:
    // "resumed@30" gives "30", the 8 being the length of the prefix.
    Lines Resumes() {
        Lines out;
        for (auto& l : Take())
            if (l.starts_with("resumed@")) out.push_back(l.substr(8));
        return out;
    }
    World world;
};

// --- timing ---------------------------------------------------------------------------------

struct TimingCase {
    const char* name;
    // A factory rather than a ready wait, so the wait is built inside the running test. The
    // table's lambdas capture nothing and so convert to this plain function pointer.
    engine::Wait (*make)();
    float timeScale;
    Lines expected;  // frames at which the routine resumes, started after frame 0
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the
// struct's raw bytes.
void PrintTo(const TimingCase& c, std::ostream* os) { *os << c.name; }

class RoutineTimingTest : public RoutineTest, public ::testing::WithParamInterface<TimingCase> {};

TEST_P(RoutineTimingTest, ResumesOnTheExpectedFrame) {
    Host* h = MakeHost();
    world.GetTime().SetTimeScale(GetParam().timeScale);
    h->StartRoutine(h->YieldTimes(GetParam().make(), 2));
    // The slowest cases need 60 frames for their two waits, so 70 leaves room for a late or extra
    // resume to show, and for the scale 0 case to prove it stays waiting.
    world.Step(70);
    EXPECT_EQ(Resumes(), GetParam().expected);
}

// The numbers follow from a step of 1/60 second: 0.5 seconds take 30 frames, so two waits end at
// 30 and 60. At scale 2 each frame adds 1/30 second of game time, which halves that to 15 and 30,
// while real-time waits keep to 30 and 60.
const TimingCase kTimingCases[] = {
    {"NextFrame", [] { return engine::NextFrame(); }, 1.0f, {"1", "2"}},
    // Each yield of the same wait object starts its duration afresh.
    {"GameSeconds", [] { return engine::WaitSeconds(0.5); }, 1.0f, {"30", "60"}},
    {"GameSecondsFasterAtScale2", [] { return engine::WaitSeconds(0.5); }, 2.0f, {"15", "30"}},
    {"GameSecondsNeverAtScale0", [] { return engine::WaitSeconds(0.5); }, 0.0f, {}},
    {"RealSecondsAtScale0", [] { return engine::WaitRealSeconds(0.5); }, 0.0f, {"30", "60"}},
    {"RealSecondsIgnoreScale2", [] { return engine::WaitRealSeconds(0.5); }, 2.0f, {"30", "60"}},
    {"ZeroSecondsIsNextFrame", [] { return engine::WaitSeconds(0); }, 1.0f, {"1", "2"}},
    {"EndOfFrameBetweenFramesIsTheNextFramesEnd", [] { return engine::EndOfFrame(); }, 1.0f, {"1", "2"}},
};

// The case name becomes part of the test's name, so it must be unique and made of letters and
// digits only.
INSTANTIATE_TEST_SUITE_P(Core, RoutineTimingTest, ::testing::ValuesIn(kTimingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RoutineTest, ConditionIsFirstTestedInTheNextFramesRoutinePhase) {
    Host* h = MakeHost();
    h->flag = true;
    h->StartRoutine(h->UntilFlag());
    EXPECT_TRUE(Take().empty());  // not tested while starting
    world.Step();
    EXPECT_EQ(Take(), (Lines{"tested@1", "passed@1"}));

    h->flag = false;
    h->StartRoutine(h->UntilFlag());
    // Frames 2 and 3 test the condition and find it false. Once flag is set, frame 4 tests it
    // again and the routine passes within that same frame.
    world.Step(2);
    h->flag = true;
    world.Step();
    EXPECT_EQ(Take(), (Lines{"tested@2", "tested@3", "tested@4", "passed@4"}));
}

TEST_F(RoutineTest, EndOfFrameWaitResumesAtTheEndOfTheSameFrame) {
    Host* h = world.CreateObject("Host")->AddComponent<Host>();
    world.Step();
    // Drops the lines of frame 1, so the trace below starts at frame 2.
    Take();
    // Started in OnFrame: resumes after OnLateFrame of that frame.
    h->startInFrame = true;
    world.Step();
    EXPECT_EQ(Take(), (Lines{"step@2", "frame@2", "late@2", "eof@2"}));

    // Yielded again from the end-of-frame phase: the next frame's end.
    h->SetEnabled(false);
    // Frame 2 is over by now, so the first step notes step@2 but its wait ends with frame 3. The
    // loop goes straight on to step@3 in that end phase, and its new wait can't end before frame 4
    // does.
    h->StartRoutine(h->EndOfFrameLoop(2));
    world.Step(2);
    EXPECT_EQ(Take(), (Lines{"step@2", "eof@3", "step@3", "eof@4"}));
}

Routine RoutinePhaseThenEndOfFrame(Host* host) {
    co_yield engine::NextFrame();
    Note("routine phase@" + Frame(host->GetWorld()));
    co_yield engine::EndOfFrame();
    Note("eof@" + Frame(host->GetWorld()));
}

TEST_F(RoutineTest, YieldedInTheRoutinePhaseAnEndOfFrameWaitResumesThatFrame) {
    Host* h = MakeHost();
    h->StartRoutine(RoutinePhaseThenEndOfFrame(h));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"routine phase@1", "eof@1"}));
}

// --- host semantics -------------------------------------------------------------------------

TEST_F(RoutineTest, FirstStepRunsSynchronouslyAndDeactivationStopsForGood) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine(h->Outer());
    // The nested routine's first step belongs to the outer one's, so both lines appear before any
    // world step.
    EXPECT_EQ(Take(), (Lines{"outer:start@0", "a:in@0"}));
    EXPECT_TRUE(h->IsRunning(handle));
    h->GetObject().SetActive(false);
    EXPECT_FALSE(h->IsRunning(handle));
    // Reactivating must not revive the routine: five more frames leave the trace empty.
    h->GetObject().SetActive(true);
    world.Step(5);
    EXPECT_TRUE(Take().empty());

    // Starting on an inactive object is refused with a warning.
    engine::ScopedLogCapture log;
    h->GetObject().SetActive(false);
    EXPECT_FALSE(h->StartRoutine(h->Forever("x")));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "couldn't be started because Host"));
}

TEST_F(RoutineTest, DestroyingTheHostStopsItsRoutinesAtTheEndOfTheFrame) {
    Host* h = MakeHost();
    h->StartRoutine(h->Forever("f"));
    // Only marks the object. It goes at the end of the next frame, so the routine still gets its
    // resume in frame 1.
    h->GetObject().Destroy();
    world.Step();  // still runs in the frame of the destroy
    world.Step();
    EXPECT_EQ(Take(), (Lines{"f@1"}));
    // Besides staying silent, the stopped routine must have left the scheduler.
    EXPECT_EQ(world.Routines().Count(), 0u);
}

TEST_F(RoutineTest, StopByHandleAndStoppingAFinishedOneDoesNothing) {
    Host* h = MakeHost();
    auto finished = h->StartRoutine(h->YieldTimes(engine::NextFrame(), 1));
    auto a = h->StartRoutine(h->Forever("a"));
    auto b = h->StartRoutine(h->Forever("b"));
    world.Step();
    EXPECT_FALSE(h->IsRunning(finished));
    h->StopRoutine(finished);
    // An empty handle, like a finished or already stopped one, must be accepted without effect,
    // and b has to keep running through all of these calls.
    h->StopRoutine(engine::RoutineHandle{});
    h->StopRoutine(a);
    h->StopRoutine(a);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"resumed@1", "a@1", "b@1", "b@2"}));
    EXPECT_TRUE(h->IsRunning(b));
}

TEST_F(RoutineTest, RoutineStoppingItselfFinishesItsStepAndEnds) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine(h->StopSelf());
    world.Step(3);
    EXPECT_EQ(Take(), (Lines{"after stop"}));
    EXPECT_FALSE(h->IsRunning(handle));
}

TEST_F(RoutineTest, NestedRoutineRunsToItsEndThenTheOuterGoesOnAtOnce) {
    Host* h = MakeHost();
    auto handle = h->StartRoutine(h->Outer());
    world.Step(4);
    // Each Inner spans two frames. "a" enters at 0 and leaves at 2, where the outer routine goes
    // on and enters "b" at once, so "b" leaves at 4 and the outer ends there too.
    EXPECT_EQ(Take(), (Lines{"outer:start@0", "a:in@0", "a:out@2", "outer:between@2", "b:in@2", "b:out@4",
                             "outer:end@4"}));
    EXPECT_FALSE(h->IsRunning(handle));
}

TEST_F(RoutineTest, HandSteppingPassesTheInnerWaitsOn) {
    Host* h = MakeHost();
    h->StartRoutine(h->Wrapper(h->YieldTimes(engine::WaitSeconds(0.5), 2)));
    world.Step(60);
    // The first MoveNext happens while starting, hence wrapped@0. At frame 30 the inner routine
    // notes its resume and yields its second wait. At frame 60 it notes again and ends, MoveNext
    // returns false and the wrapper finishes in that frame.
    EXPECT_EQ(Take(), (Lines{"wrapped@0", "resumed@30", "wrapped@30", "resumed@60", "wrapper:end@60"}));

    // A nested routine handed out by the inner one is run by the scheduler for the wrapper.
    h->StartRoutine(h->Wrapper(h->Outer()));
    // The clock stands at 60 from the first half. The two nested routines take two frames each, so
    // the wrapper ends at 64. Only the first and last lines are compared.
    world.Step(4);
    const Lines trace = Take();
    EXPECT_EQ(trace.front(), "outer:start@60");
    EXPECT_EQ(trace.back(), "wrapper:end@64");
}

TEST_F(RoutineTest, MoveNextRethrowsAndTheStepsOfAThrowingRoutineEndWithALogLine) {
    Host* h = MakeHost();
    Routine failing = h->ThrowAfter(0);
    // Stepped by hand, the exception reaches the caller. Afterwards the routine counts as ended,
    // so another MoveNext returns false instead of throwing again.
    EXPECT_THROW(failing.MoveNext(), std::runtime_error);
    EXPECT_FALSE(failing.MoveNext());

    engine::ScopedLogCapture log;
    auto bad = h->StartRoutine(h->ThrowAfter(1));
    // Throws during its first step, inside StartRoutine, which must log the exception and not pass
    // it on. bad throws in frame 1, which makes two log entries in all.
    auto atOnce = h->StartRoutine(h->ThrowAfter(0));
    auto good = h->StartRoutine(h->Forever("good"));
    EXPECT_FALSE(h->IsRunning(atOnce));
    world.Step(2);
    EXPECT_FALSE(h->IsRunning(bad));
    EXPECT_TRUE(h->IsRunning(good));
    EXPECT_EQ(log->Count(engine::LogLevel::Exception), 2);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception,
                              "routine routinetest::Host::ThrowAfter of Host (routinetest.Host): step failed"));
    // One routine's failure must not keep the others from being resumed in the same frame or
    // later.
    EXPECT_EQ(Take(), (Lines{"good@1", "good@2"}));
}

TEST_F(RoutineTest, ThrowingConditionEndsTheRoutineWithALogLine) {
    engine::ScopedLogCapture log;
    Host* h = MakeHost();
    struct Bad {
        static Routine Run() {
            // The explicit bool return type is needed, since a lambda that only throws would
            // otherwise be deduced to return void and could not serve as a condition.
            co_yield engine::WaitUntil([]() -> bool { throw std::runtime_error("bad condition"); });
            Note("never");
        }
    };
    auto handle = h->StartRoutine(Bad::Run());
    // Conditions are not tested while starting, so the throw happens in the scheduler during frame
    // 1.
    world.Step(2);
    EXPECT_FALSE(h->IsRunning(handle));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "bad condition"));
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoutineTest, RoutinesCarryTheirDeclaringClassAndFunction) {
    Host* h = MakeHost();
    Routine r = h->YieldTimes(engine::NextFrame(), 1);
    EXPECT_EQ(r.Name(), "routinetest::Host::YieldTimes");
    EXPECT_EQ(r.DeclaringClass(), "Host");
    EXPECT_EQ(r.FunctionName(), "YieldTimes");
    Routine c = h->Named();  // a const member: qualifiers are not part of the name
    EXPECT_EQ(c.Name(), "routinetest::Host::Named");
    EXPECT_EQ(Routine().Name(), "");
}

// --- delayed calls --------------------------------------------------------------------------

TEST_F(RoutineTest, DelayedCallsRunAfterGameSecondsAndCancelByName) {
    Host* h = MakeHost();
    h->Invoke("Fire", 0.5, [&] { Note("fire@" + Frame(world)); });
    h->Invoke("Other", 0.5, [&] { Note("other@" + Frame(world)); });
    // A delay of 0 does not call back at once but in the next frame, hence soon@1.
    h->Invoke("Soon", 0, [&] { Note("soon@" + Frame(world)); });
    EXPECT_TRUE(h->IsInvoking("Fire"));
    h->CancelInvoke("Other");
    EXPECT_FALSE(h->IsInvoking("Other"));
    world.Step(30);
    EXPECT_EQ(Take(), (Lines{"soon@1", "fire@30"}));
    EXPECT_FALSE(h->IsInvoking("Fire"));

    // Paused game time holds them back.
    world.GetTime().SetTimeScale(0);
    h->Invoke("Paused", 0.1, [] { Note("paused"); });
    // At normal scale 0.1 seconds would pass in about 6 frames, so 30 silent frames show that the
    // delay counts game time.
    world.Step(30);
    EXPECT_TRUE(Take().empty());
}

TEST_F(RoutineTest, DelayedCallsAreCancelledWhenTheComponentIsDestroyed) {
    Host* h = MakeHost();
    h->Invoke("Fire", 0.1, [] { Note("fire"); });
    world.Destroy(h);
    // 20 frames are about a third of a second, well past the 0.1 second delay, so a surviving call
    // would have shown up.
    world.Step(20);
    EXPECT_TRUE(Take().empty());
}

}  // namespace routinetest

namespace {

// Waits whose conditions own resources (a handle, a string) survive being yielded again and again.
class OwningWaits : public engine::Component {
public:
    int frames = 0;
    bool done = false;
    void OnFrame() override { ++frames; }
    engine::Routine Run() {
        engine::Ref<OwningWaits> self(this);
        // Long enough that common string implementations allocate it on the heap, so a wrongly
        // copied or doubly freed capture is likely to be noticed.
        const std::string tag(64, 'x');
        auto untilThree = engine::WaitUntil([self, tag] { return self && self->frames >= 3 && tag.size() == 64; });
        // Yielded as an lvalue, so the local keeps its own captures while the scheduler waits. The
        // second wait is moved in instead, which covers both ways of handing over a condition.
        co_yield untilThree;
        auto whileFive = engine::WaitWhile([self, tag] { return self && self->frames < 5; });
        co_yield std::move(whileFive);
        done = true;
    }
};

TEST(RoutineWaits, ConditionsThatOwnTheirCapturesAreSafe) {
    engine::World world;
    auto* c = world.CreateObject("o")->AddComponent<OwningWaits>();
    c->StartRoutine(c->Run());
    // The conditions need frames to reach 3 and then 5, so 8 steps are enough to get to the end of
    // Run.
    world.Step(8);
    EXPECT_TRUE(c->done);
}

}  // namespace
