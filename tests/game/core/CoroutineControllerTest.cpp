/*
 * Steps an engine world by hand and compares what coroutines did with what the controller says
 * about them. A start registers a routine under a key; world.Step then resumes it frame by frame
 * until it ends, throws or is stopped, and the key is released. The tests watch the same run from
 * several sides: g_trace for the steps that ran, the Coroutines registry, the worker's
 * ActiveCoroutines list, the finish event and the caller's callback. The controller's state is
 * static, so the fixture resets it around each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/CoroutineController.h"
#include "game/core/CoroutineWorker.h"

namespace {

using KestrumCoroutine::CoroutineController;
using KestrumCoroutine::CoroutineWorker;
using KestrumCoroutine::KrumCoroutine;

// Holds the steps of all routines in one list, so that the interleaving of two routines can be
// compared directly. It outlives a single test, which is why SetUp clears it.
std::vector<std::string> g_trace;

struct Runner {
    // Records before it yields, so n entries take n frames and one more resume is needed to leave
    // the loop and end. The tag is taken by value because a coroutine keeps its own copy of such a
    // parameter; a reference to the caller's temporary string would dangle after the first
    // suspension. The names Runner and Steps are part of the generated key that the tests expect.
    static engine::Routine Steps(std::string tag, int n) {
        for (int i = 0; i < n; ++i) {
            g_trace.push_back(tag + std::to_string(i));
            co_yield engine::NextFrame();
        }
    }
    // The yield comes first so that the exception leaves from a later frame, not from the first
    // resume.
    static engine::Routine Throws() {
        co_yield engine::NextFrame();
        throw std::runtime_error("boom");
    }
};

class CoroutineControllerTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_trace.clear();
        CoroutineController::Reset();
    }
    // Runs while the world member is still alive, since members are destroyed only after TearDown.
    void TearDown() override { CoroutineController::Reset(); }
    engine::World world;
};

TEST_F(CoroutineControllerTest, GeneratedKeyNamesClassAndFunction) {
    EXPECT_EQ(CoroutineController::GenerateKey(Runner::Steps("a", 1)), "Runner<Steps>");
    // A routine without a coroutine behind it gives an empty key and no failure.
    EXPECT_EQ(CoroutineController::GenerateKey(engine::Routine()), "");
}

TEST_F(CoroutineControllerTest, NothingRunsInTheFrameOfTheStartAndEndIsReported) {
    std::vector<std::string> ends;
    auto token = CoroutineController::CoroutineFinished.Subscribe(
        [&](KrumCoroutine& h, bool stopped) { ends.push_back(*h.Key + (stopped ? ":stopped" : ":done")); });
    // Starts as true so that the later check for false also proves that the callback ran.
    bool callbackStopped = true;
    CoroutineController::StartCoroutine(Runner::Steps("a", 2), false, [&](bool s) { callbackStopped = s; });
    EXPECT_TRUE(g_trace.empty());
    EXPECT_TRUE(CoroutineController::IsCoroutineRunning("Runner<Steps>"));
    EXPECT_EQ(CoroutineWorker::Instance()->ActiveCoroutines, std::vector<std::string>{"Runner<Steps>"});
    // Frame one records a0, frame two a1, and the third resume ends the routine; the fourth frame
    // is spare.
    world.Step(4);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a0", "a1"}));
    EXPECT_FALSE(callbackStopped);
    EXPECT_EQ(ends, std::vector<std::string>{"Runner<Steps>:done"});
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("Runner<Steps>"));
    EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
}

TEST_F(CoroutineControllerTest, SecondStartWithoutOverrideIsRefused) {
    bool secondCalled = false;
    CoroutineController::StartCoroutine(Runner::Steps("a", 3));
    // The key comes from class and function, not from the arguments, so this start collides with
    // the first one. Being refused, it must neither run a step nor call its callback.
    CoroutineController::StartCoroutine(Runner::Steps("b", 3), false, [&](bool) { secondCalled = true; });
    world.Step(6);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a0", "a1", "a2"}));
    EXPECT_FALSE(secondCalled);
}

TEST_F(CoroutineControllerTest, OverrideStopsTheFirstAndKeepsTheSecondRegistered) {
    std::vector<std::string> ends;
    auto token = CoroutineController::CoroutineFinished.Subscribe(
        [&](KrumCoroutine&, bool stopped) { ends.push_back(stopped ? "stopped" : "done"); });
    bool firstStopped = false;
    CoroutineController::StartKeyedCoroutine(Runner::Steps("a", 5), "k", false, [&](bool s) { firstStopped = s; });
    world.Step();
    // The override raises the finish event for the first routine inside this call, while that
    // routine's own callback waits for the next frame.
    CoroutineController::StartKeyedCoroutine(Runner::Steps("b", 2), "k", true);
    EXPECT_EQ(ends, std::vector<std::string>{"stopped"});
    world.Step();  // the first wrapper notices the stop; the second runs its first step
    EXPECT_TRUE(firstStopped);
    // The first wrapper ends late, when the key already belongs to the second routine, so its end
    // must not remove the key.
    EXPECT_TRUE(CoroutineController::IsCoroutineRunning("k"));
    world.Step(3);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a0", "b0", "b1"}));
    EXPECT_EQ(ends, (std::vector<std::string>{"stopped", "done"}));
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("k"));
}

TEST_F(CoroutineControllerTest, PauseAndResume) {
    CoroutineController::StartKeyedCoroutine(Runner::Steps("a", 3), "p");
    world.Step();
    CoroutineController::Coroutines.at("p")->Pause();
    world.Step(3);
    EXPECT_EQ(g_trace, std::vector<std::string>{"a0"});
    // A paused routine stays in the registry, so the same key still finds it; it goes on with a1
    // and does not repeat a0.
    CoroutineController::Coroutines.at("p")->Resume();
    world.Step(3);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a0", "a1", "a2"}));
}

TEST_F(CoroutineControllerTest, NullRoutineEndsNextFrameAndThrowingStepUnregisters) {
    engine::ScopedLogCapture log;
    int calls = 0;
    bool stopped = true;
    CoroutineController::StartKeyedCoroutine(engine::Routine(), "null", false, [&](bool s) {
        ++calls;
        stopped = s;
    });
    world.Step();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(stopped);
    CoroutineController::StartKeyedCoroutine(Runner::Throws(), "bad");
    // The first frame reaches the yield and the second one throws; the error goes to the log and
    // does not leave Step.
    world.Step(3);
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("bad"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "boom"));
    // Reusing the key without override works only if the failed routine has released it.
    CoroutineController::StartKeyedCoroutine(Runner::Steps("again", 1), "bad");
    world.Step(2);
    EXPECT_EQ(g_trace, std::vector<std::string>{"again0"});
}

TEST_F(CoroutineControllerTest, DelayedCallsUntrackedAndRealTime) {
    int game = 0, real = 0, cond = 0;
    bool flag = false;
    CoroutineController::DoAfterGivenTime(0.5, [&] { ++game; });
    // The last argument selects real time, so this delay runs out even while the time scale is
    // zero.
    CoroutineController::DoAfterGivenTime(0.5, [&] { ++real; }, std::nullopt, false, true);
    CoroutineController::DoAfterCondition([&] { return flag; }, [&] { ++cond; });
    // Delayed calls given no key are not entered in the registry.
    EXPECT_TRUE(CoroutineController::Coroutines.empty());
    world.GetTime().SetTimeScale(0);
    world.Step(40);
    EXPECT_EQ(game, 0);
    EXPECT_EQ(real, 1);
    flag = true;
    world.GetTime().SetTimeScale(1);
    world.Step(40);
    EXPECT_EQ(game, 1);
    EXPECT_EQ(cond, 1);
}

TEST_F(CoroutineControllerTest, StopOfUnknownKeyWarns) {
    CoroutineController::Log.DebugLevel = KestrumLog::DebugLevels::Warning;
    // The logger's own level and this global switch are both set, because a warning is written
    // only when both let it through.
    KestrumLog::KrumLog::IsDebugModeOn = true;
    engine::ScopedLogCapture log;
    CoroutineController::StopCoroutine(std::string("nope"));
    KestrumLog::KrumLog::IsDebugModeOn = false;
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Coroutine does NOT exist! Key: nope"));
}

// A key is released when its routine ends, whatever the caller's callback does.
TEST_F(CoroutineControllerTest, ThrowingCallbackStillReleasesItsKey) {
    engine::ScopedLogCapture log;
    CoroutineController::StartKeyedCoroutine(Runner::Steps("a", 1), "k", false,
                                             [](bool) { throw std::runtime_error("callback broke"); });
    // Frame one records a0, frame two ends the routine and runs the throwing callback.
    world.Step(3);
    EXPECT_EQ(CoroutineController::Coroutines.count("k"), 0u);
    EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "callback broke"));
    CoroutineController::StartKeyedCoroutine(Runner::Steps("b", 1), "k");
    world.Step(2);
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a0", "b0"}));
}

// Once the world has shut down no host can run a routine: the start is refused and leaves no key.
TEST_F(CoroutineControllerTest, StartWithoutALiveHostIsRefusedAndRegistersNothing) {
    // Starts a routine while the world is alive, so the later starts meet a controller that has
    // already been in use.
    CoroutineController::StartKeyedCoroutine(Runner::Steps("a", 9), "early");
    world.Shutdown();
    CoroutineController::Log.DebugLevel = KestrumLog::DebugLevels::Warning;
    KestrumLog::KrumLog::IsDebugModeOn = true;
    engine::ScopedLogCapture log;
    bool called = false;
    CoroutineController::StartKeyedCoroutine(Runner::Steps("b", 1), "late", false, [&](bool) { called = true; });
    CoroutineController::DoAfterCondition([] { return true; }, [&] { called = true; }, "late too");
    KestrumLog::KrumLog::IsDebugModeOn = false;
    EXPECT_FALSE(CoroutineController::IsCoroutineRunning("late"));
    EXPECT_EQ(CoroutineController::Coroutines.count("late"), 0u);
    EXPECT_EQ(CoroutineController::Coroutines.count("late too"), 0u);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no live host! Key: late"));
    EXPECT_FALSE(called);
}

// Unchecked starts may reuse a key; the host's list of running keys still matches the registry.
TEST_F(CoroutineControllerTest, ActiveKeysMatchTheRegistryAfterTwoUncheckedStartsUnderOneKey) {
    CoroutineController::StartCoroutineUnchecked("u", Runner::Steps("a", 2));
    CoroutineController::StartCoroutineUnchecked("u", Runner::Steps("b", 4));
    EXPECT_EQ(CoroutineWorker::Instance()->ActiveCoroutines, std::vector<std::string>{"u"});
    // Frame one gives a0 and b0, frame two a1 and b1, and in frame three the first routine ends
    // while the second records b2. The key must survive that end.
    world.Step(3);  // the first one ends, no longer the key's holder
    EXPECT_EQ(CoroutineWorker::Instance()->ActiveCoroutines, std::vector<std::string>{"u"});
    EXPECT_TRUE(CoroutineController::IsCoroutineRunning("u"));
    world.Step(4);
    EXPECT_TRUE(CoroutineController::Coroutines.empty());
    EXPECT_TRUE(CoroutineWorker::Instance()->ActiveCoroutines.empty());
    EXPECT_EQ(g_trace, (std::vector<std::string>{"a0", "b0", "a1", "b1", "b2", "b3"}));
}

}  // namespace
