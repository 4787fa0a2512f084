/*
 * Plays the separate tutorial gestures through the TutorialController factories and checks their
 * timing, paths, callbacks and clean-up. A factory call creates a tutorial and plays it only if no
 * other is active, and its gesture routine begins on the next frame. Tests step real time and
 * compare the shared hand with positions worked out from the press time and travel speed. Since
 * there is one hand and one active record, several tests check which tutorial may touch them when
 * it is stopped.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "TutorialFixture.h"

namespace tutorial_test {
namespace {

using KindsTest = TutorialFixture;

// The second tutorial object is created but not played, so the first remains on record. Stopping
// twice is allowed.
TEST_F(KindsTest, AFactoryCallDuringAnotherTutorialMovesTheHandButNeitherPlaysNorIsRecorded) {
    auto first = TutorialController::PlayUiTapTutorial(engine::Vec3(100, 100, 0));
    ASSERT_TRUE(TutorialController::IsTutorialActive());
    auto second = TutorialController::PlayWorldTapTutorial(engine::Vec3(0, 0, 5));
    EXPECT_EQ(TutorialController::ActiveTutorial(), first.get());
    EXPECT_FALSE(second->IsPlaying());
    EXPECT_TRUE(hand->IsFollowing());  // the constructor still placed the shared hand

    TutorialController::StopActiveTutorial();
    EXPECT_FALSE(TutorialController::IsTutorialActive());
    TutorialController::StopActiveTutorial();  // nothing active: nothing happens
    EXPECT_FALSE(TutorialController::IsTutorialActive());
}

TEST_F(KindsTest, TapCallbacksFollowThePressAndReleaseTimesAndCyclesRepeat) {
    std::vector<std::pair<std::string, double>> trace;
    const double start = Now();
    auto tap = TutorialController::PlayUiTapTutorial(engine::Vec3(200, 300, 0));
    // Callbacks can be attached after the play call without missing anything, because the gesture
    // begins on the following frame.
    TutorialUtils::OnTap(tap, [&] { trace.emplace_back("tap", Now() - start); });
    TutorialUtils::OnPointerDown(tap, [&] { trace.emplace_back("down", Now() - start); });
    TutorialUtils::OnPointerUp(tap, [&] { trace.emplace_back("up", Now() - start); });
    StepSeconds(3.2);
    // Four entries are needed because the checks below index up to trace[3], the tap of the second
    // cycle.
    ASSERT_GE(trace.size(), 4u);
    // The gesture starts on the frame after the play; each cycle is 0.4 + 0.5 + 0.3 s, then 0.4 s.
    const double lag = 1.0 / 60;
    EXPECT_EQ(trace[0].first, "tap");
    EXPECT_NEAR(trace[0].second, lag + 0.4, 0.05);
    EXPECT_EQ(trace[1].first, "down");
    EXPECT_NEAR(trace[1].second, lag + 0.9, 0.06);
    EXPECT_EQ(trace[2].first, "up");
    EXPECT_NEAR(trace[2].second, lag + 1.2, 0.08);
    EXPECT_EQ(trace[3].first, "tap");
    // The second tap comes after a full cycle of 1.2 s, the 0.4 s pause and another 0.4 s until
    // the tap, 2.0 s plus the lag. The tolerance grows along the trace because each stage ends on
    // a frame boundary and the overshoot adds up.
    EXPECT_NEAR(trace[3].second, lag + 1.2 + 0.4 + 0.4, 0.12);
}

TEST_F(KindsTest, StopRunsTheStopCallbacksOnceAndReturnsTheHandToRest) {
    auto drag = TutorialController::PlayUiDragTutorial({{100, 100, 0}, {500, 100, 0}});
    int stops = 0;
    TutorialUtils::OnStop(drag, [&] { ++stops; });
    // Adding 10 here and 1 above makes the sum show which callbacks ran. Both running once gives
    // 11, while both running on each of the two stops would give 22.
    TutorialUtils::OnStop(drag, [&] { stops += 10; });
    int stoppedEvents = 0;
    auto token = drag->Stopped().Subscribe([&] { ++stoppedEvents; });
    TutorialUtils::SetHandText(drag, "Drag to Move", TextPosition::Top);
    StepSeconds(1.2);
    drag->Stop();
    drag->Stop();
    EXPECT_EQ(stops, 11);
    // The Stopped event is raised by each call to Stop, whereas the callbacks added through OnStop
    // run only on the first.
    EXPECT_EQ(stoppedEvents, 2);
    EXPECT_FALSE(TutorialController::IsTutorialActive());
    EXPECT_FALSE(topBubble->IsShown());
    // Two seconds are longer than the press and the start of the travel, so a routine that was
    // still running would have moved the hand.
    const engine::Vec3 rest = HandPosition();
    StepSeconds(2.0);
    EXPECT_EQ(HandPosition(), rest);
    EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
}

TEST_F(KindsTest, ScreenDragPressesThenTravelsThePathAtTwoHundredPixelsPerSecondOfRealTime) {
    // Game time stands still for the whole test, so any movement shows that the gesture runs on
    // real time.
    world.GetTime().SetTimeScale(0);
    auto drag = TutorialController::PlayUiDragTutorial({{100, 500, 0}, {500, 500, 0}});
    EXPECT_EQ(HandPosition(), engine::Vec3(100, 500, 0));
    // One frame until the gesture starts, 0.9 s of press, then 2 s for the 400 pixels.
    StepSeconds(1.0 / 60 + 0.9 + 0.1);
    // After 0.1 s of travel the hand should be at 100 + 20 = 120. At 60 frames per second it moves
    // about 3.3 pixels a frame, so the tolerance of 8 allows a little over two frames.
    EXPECT_NEAR(HandPosition().x, 100 + 200 * 0.1, 8);
    EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
    StepSeconds(1.0);
    EXPECT_NEAR(HandPosition().x, 100 + 200 * 1.1, 8);
    StepSeconds(1.0);
    // By now 2.1 s have passed since the press, more than the 2 s needed for 400 pixels, so the
    // hand rests at the end point.
    EXPECT_NEAR(HandPosition().x, 500, 1);
    // Let go while fading, then the next cycle starts from the first point with the hand shown.
    StepSeconds(0.4);
    EXPECT_NEAR(HandPosition().x, 100, 1);
    EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
}

TEST_F(KindsTest, SwerveTravelsFromTheMidpointToTheLeftThenSwingsBetweenTheEnds) {
    auto swerve = TutorialController::PlaySwerveTutorial({100, 400, 0}, {500, 400, 0});
    EXPECT_EQ(HandPosition(), engine::Vec3(300, 400, 0));
    // The press takes 0.9 s; then 200 pixels at 200 per second to the left end.
    StepSeconds(1.4);
    // About 0.5 s of the 1.4 s is travel, which takes the hand from 300 to 200. Another half
    // second brings it to the left end at 100.
    EXPECT_NEAR(HandPosition().x, 300 - 200 * 0.5, 8);
    StepSeconds(0.5);
    EXPECT_NEAR(HandPosition().x, 100, 8);
    StepSeconds(2.0);
    // The full swing covers 400 pixels, so it takes 2 s each way. Only the first leg from the
    // midpoint is half as long.
    EXPECT_NEAR(HandPosition().x, 500, 8);
    StepSeconds(2.0);
    EXPECT_NEAR(HandPosition().x, 100, 8);
    swerve->Stop();
    // Stopping leaves the hand where it was, and the position must not change afterwards.
    const engine::Vec3 at = HandPosition();
    StepSeconds(0.5);
    EXPECT_EQ(HandPosition(), at);
}

TEST_F(KindsTest, WorldDragFromTransformsFollowsThemBetweenCyclesAndSendsALostPointToTheOrigin) {
    // The path is projected to the screen during the play call, so the camera has to exist before
    // it.
    engine::Object* camera = world.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::Object* a = world.CreateObject("A");
    engine::Object* b = world.CreateObject("B");
    a->GetTransform().SetPosition({0, 0, 10});
    b->GetTransform().SetPosition({1, 0, 10});
    auto drag = TutorialController::PlayWorldDragTutorial(
        std::vector<engine::Ref<engine::Object>>{engine::Ref<engine::Object>(a), engine::Ref<engine::Object>(b)});
    const engine::Vec3 firstStart = drag->UiPath()[0];
    // A lies straight ahead of the camera, so it lands on the horizontal centre of the screen.
    EXPECT_NEAR(firstStart.x, 540, 1);
    a->GetTransform().SetPosition({-1, 0, 10});
    EXPECT_EQ(drag->UiPath()[0], firstStart);  // not within a cycle
    StepSeconds(0.2);
    // The first cycle has begun by now and projected the points again. A moved to the left, so its
    // screen x must have dropped.
    EXPECT_LT(drag->UiPath()[0].x, firstStart.x - 10);
    b->Destroy();
    // The cycle ends after the press, the move and the release; the next one re-projects.
    StepSeconds(4.0);
    // The path keeps its two entries when an object is gone, and the lost one becomes zero instead
    // of being left out.
    EXPECT_EQ(drag->UiPath()[1], engine::Vec3(0));
}

// Point: out to the pointing pose and back (0.3 + 0.4 s), then 0.4 s of rest. Release: shown in
// the pressed pose at once, back to rest in 0.3 s, hidden, then 0.4 s. Each cycle begins on the
// routine's next frame after the pause.
TEST_F(KindsTest, PointAndReleaseRepeatTheirGestureWithAPauseBetween) {
    // Each case supplies a way to start the tutorial, a test for whether its gesture is visible,
    // and the gesture's length without the pause.
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Tavrin::Tutorial::Tutorials::Abstract::TutorialBase>()> play;
        std::function<bool()> inGesture;
        double gestureSeconds;
    };
    // The point case captures this by reference and compares against it on every frame, so it is
    // read before any gesture has moved the centre.
    const engine::Vec3 rest = center->GetTransform().LocalPosition();
    const Case cases[] = {
        {"point", [] { return TutorialController::PlayPointToUiTargetTutorial(engine::Vec3(200, 200, 0)); },
         [&] { return center->GetTransform().LocalPosition() != rest; }, 0.7},
        {"release", [] { return TutorialController::PlayUiReleaseInputTutorial(engine::Vec3(200, 200, 0)); },
         [&] { return HandAlpha() > 0; }, 0.3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = Now();
        auto tutorial = c.play();
        std::vector<double> begins;
        bool was = false;
        while (Now() - start < 3.5) {
            Step();
            const bool now = c.inGesture();
            // Records only the change from resting to gesturing, so each cycle adds one time
            // however many frames it lasts. For the point gesture the period is 0.7 + 0.4 = 1.1 s,
            // which gives starts near 0, 1.1, 2.2 and 3.3 s.
            if (now && !was) begins.push_back(Now() - start);
            was = now;
        }
        ASSERT_GE(begins.size(), 3u);
        const double period = c.gestureSeconds + 0.4;
        EXPECT_NEAR(begins[0], 1.0 / 60, 0.02);
        EXPECT_NEAR(begins[1] - begins[0], period, 0.05);
        EXPECT_NEAR(begins[2] - begins[1], period, 0.05);
        // The tutorial must be stopped before the next case, whose factory call would otherwise be
        // ignored.
        tutorial->Stop();
        EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
        Step(60);
        EXPECT_FALSE(c.inGesture());
    }
}

// A gesture with nothing to show it with says so once and never starts its loop, so frames go
// on; it ends when its owner stops it.
TEST_F(KindsTest, WithoutAHandOrAPathAGestureWarnsOnceAndFramesGoOn) {
    using Maker = std::function<std::shared_ptr<Tavrin::Tutorial::Tutorials::Abstract::TutorialBase>()>;
    // The key is the name the gesture's coroutine would run under, used to check that it was never
    // started.
    struct Case {
        const char* name;
        bool withHand;
        Maker make;
        const char* key;
    };
    // World drags can be made from points or from object references, so those cases spell out the
    // vector's type to choose the overload, even for an empty path.
    const Case cases[] = {
        {"screen drag without a hand", false, [] { return TutorialController::PlayUiDragTutorial({{0, 0, 0}, {100, 0, 0}}); }, "DragRoutine"},
        {"screen drag on an empty path", true, [] { return TutorialController::PlayUiDragTutorial({}); }, "DragRoutine"},
        {"world drag without a hand", false,
         [] { return TutorialController::PlayWorldDragTutorial(std::vector<engine::Vec3>{{0, 0, 5}, {1, 0, 5}}); },
         "DragRoutine"},
        {"world drag on an empty path", true,
         [] { return TutorialController::PlayWorldDragTutorial(std::vector<engine::Vec3>{}); }, "DragRoutine"},
        {"tap without a hand", false, [] { return TutorialController::PlayUiTapTutorial(engine::Vec3(0)); }, "TapRoutine"},
        {"point without a hand", false,
         [] { return TutorialController::PlayPointToUiTargetTutorial(engine::Vec3(0, 0, 5)); }, "PointRoutine"},
        {"release without a hand", false,
         [] { return TutorialController::PlayUiReleaseInputTutorial(engine::Vec3(0)); }, "ReleaseRoutine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taking the hand out of the resources hides it from the tutorials only. The fixture still
        // has its pointer, so the alpha can be checked in every case.
        resources->SetHand(c.withHand ? hand : nullptr);
        // Shadows the fixture's log so that each case counts its warnings from zero.
        engine::ScopedLogCapture log;
        auto tutorial = c.make();
        // Thirty frames pass so that a warning repeated on each frame would show up as a count
        // above one.
        Step(30);
        EXPECT_EQ(log->Count(engine::LogLevel::Warning), 1);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no gesture is shown"));
        EXPECT_FALSE(KestrumCoroutine::CoroutineController::IsCoroutineRunning(c.key));
        EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
        tutorial->Stop();
        // Clears the active record, so the next case is played and not ignored.
        TutorialController::Reset();
    }
}

// A tutorial the controller ignored owns neither the hand nor the gesture running under its key.
TEST_F(KindsTest, StoppingATutorialThatNeverPlayedLeavesThePlayingOneAlone) {
    auto playing = TutorialController::PlayUiDragTutorial({{100, 100, 0}, {500, 100, 0}});
    TutorialUtils::SetHandText(playing, "Drag to Move", TextPosition::Top);
    StepSeconds(1.2);
    // This is the same kind of tutorial and would run under the same coroutine key, so stopping by
    // key alone would end the playing one as well.
    auto ignored = TutorialController::PlayUiDragTutorial({{300, 300, 0}, {600, 300, 0}});
    ASSERT_FALSE(ignored->IsPlaying());
    int stops = 0, stoppedEvents = 0;
    TutorialUtils::OnStop(ignored, [&] { ++stops; });
    auto token = ignored->Stopped().Subscribe([&] { ++stoppedEvents; });
    ignored->Stop();
    // The tutorial's own callback and event still fire although it never played. Only the shared
    // hand, bubble and routine are left alone.
    EXPECT_EQ(stops, 1);
    EXPECT_EQ(stoppedEvents, 1);
    EXPECT_TRUE(KestrumCoroutine::CoroutineController::IsCoroutineRunning("DragRoutine"));
    EXPECT_EQ(TutorialController::ActiveTutorial(), playing.get());
    EXPECT_TRUE(topBubble->IsShown());
    EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
    StepSeconds(0.5);
    // Still travelling the playing tutorial's path: 0.8 s past the press, at 200 pixels a second.
    EXPECT_NEAR(HandPosition().x, 100 + 200 * 0.8, 10);
    playing->Stop();
    EXPECT_FALSE(KestrumCoroutine::CoroutineController::IsCoroutineRunning("DragRoutine"));
    EXPECT_FALSE(topBubble->IsShown());
}

TEST_F(KindsTest, ARecordWhoseHandIsGoneDoesNotBlockLaterTutorials) {
    auto tap = TutorialController::PlayUiTapTutorial(engine::Vec3(0));
    ASSERT_TRUE(TutorialController::IsTutorialActive());
    hand->GetObject().Destroy();
    // The destroyed hand is noticed after this frame. No Stop call is needed for the controller to
    // report that nothing is active.
    Step();
    EXPECT_FALSE(TutorialController::IsTutorialActive());
}

// With the resources gone, Stop returns without running the callback and leaves the tutorial on
// record. The fixture's destructor clears that record through ResetStatics, so it does not reach
// the next test.
TEST_F(KindsTest, StopAfterTheResourcesAreGoneDoesNothing) {
    auto tap = TutorialController::PlayUiTapTutorial(engine::Vec3(0));
    int stops = 0;
    TutorialUtils::OnStop(tap, [&] { ++stops; });
    resources->GetObject().Destroy();
    Step();
    tap->Stop();
    EXPECT_EQ(stops, 0);
    EXPECT_EQ(TutorialController::ActiveTutorial(), tap.get());
}

}  // namespace
}  // namespace tutorial_test
