/*
 * Drives the tutorial steps directly, without a scene file or step controller, on the hand and
 * bubbles built by TutorialFixture. A step is given its points, started, and ended by raising the
 * drag event. The tests then look at the step, the shared hand and the controller's active
 * tutorial. The steps react within the call that raises the event, so most checks need no frame in
 * between.
 */
#include <gtest/gtest.h>

#include <memory>

#include "game/shell/InputController.h"
#include "game/tutorial/MoveWithJoystickStep.h"
#include "game/tutorial/MultiStepTutorial.h"
#include "game/tutorial/SwerveStep.h"
#include "TutorialFixture.h"

namespace tutorial_test {
namespace {

using Tavrin::Tutorial::StepSystem::Steps::MoveWithJoystickStep;
using Tavrin::Tutorial::StepSystem::Steps::SwerveStep;
using Tavrin::Tutorial::StepSystem::Steps::Abstract::MultiStepTutorial;

// Adds a helper for path points and a shorter way to drag to the common fixture.
class StepsTest : public TutorialFixture {
protected:
    engine::Object* Point(const engine::Vec3& p) {
        engine::Object* o = world.CreateObject("Point");
        o->GetTransform().SetPosition(p);
        return o;
    }
    // Hides the fixture's Drag, which feeds pointer input. Raising the event directly keeps these
    // tests independent of the input controller and its raycasts.
    static void Drag() { InputController::DragBegin.Raise(engine::Vec3(10, 20, 0)); }
};

TEST_F(StepsTest, DragStepCompletesOnTheFirstDragAndPlaysThroughThePointsCurrentPositionsEachStart) {
    engine::Object* a = Point({100, 500, 0});
    engine::Object* b = Point({500, 500, 0});
    MoveWithJoystickStep step;
    step.SetHandPathTransforms({engine::Ref<engine::Object>(a), engine::Ref<engine::Object>(b)});
    int completed = 0;
    auto token = step.Completed.Subscribe([&] { ++completed; });
    step.Start();
    EXPECT_TRUE(step.IsStarted());
    EXPECT_TRUE(TutorialController::IsTutorialActive());
    EXPECT_TRUE(topBubble->IsShown());
    EXPECT_EQ(topBubble->Text(), "Drag to Move");
    Drag();
    // The second drag must have no effect, because the step stopped listening when it completed.
    Drag();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(step.IsStarted());
    EXPECT_FALSE(TutorialController::IsTutorialActive());

    // The point moves between two starts of the same step. The new path begins at (200, 700), so
    // positions are read at each Start and not when the transforms are set.
    a->GetTransform().SetPosition({200, 700, 0});
    step.Start();
    EXPECT_EQ(step.HandPath().front(), engine::Vec3(200, 700, 0));
    EXPECT_EQ(HandPosition(), engine::Vec3(200, 700, 0));
}

// The step's own tutorial never played, so stopping it leaves the shared hand and the other
// tutorial's gesture to that tutorial, which resets them when it stops.
TEST_F(StepsTest, WithAnotherTutorialPlayingTheStepStillCompletesAndLeavesTheOtherOneItsHand) {
    auto other = TutorialController::PlayUiTapTutorial(engine::Vec3(50, 50, 0));
    Step(30);
    MoveWithJoystickStep step;
    step.SetHandPathTransforms({engine::Ref<engine::Object>(Point({100, 100, 0}))});
    step.Start();
    // The step's own tutorial was ignored because the tap was already playing, so the tap remains
    // the active one. The drag still completes the step.
    EXPECT_EQ(TutorialController::ActiveTutorial(), other.get());
    EXPECT_TRUE(topBubble->IsShown());  // the caption is set on the shared hand all the same
    Drag();
    EXPECT_FALSE(step.IsStarted());
    EXPECT_EQ(TutorialController::ActiveTutorial(), other.get());
    EXPECT_TRUE(KestrumCoroutine::CoroutineController::IsCoroutineRunning("TapRoutine"));
    EXPECT_TRUE(topBubble->IsShown());
    TutorialController::StopActiveTutorial();
    EXPECT_FALSE(topBubble->IsShown());
    EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
}

TEST_F(StepsTest, SwerveArrowShowsFromTheStartUntilTheStepIsDisposed) {
    engine::Object* arrow = world.CreateObject("Arrow");
    arrow->SetActive(false);
    SwerveStep step;
    step.SetPoints(Point({100, 400, 0}), Point({500, 400, 0}), arrow);
    step.Start();
    EXPECT_TRUE(arrow->ActiveSelf());
    // The hand starts halfway between the points: (100 + 500) / 2 = 300.
    EXPECT_EQ(HandPosition(), engine::Vec3(300, 400, 0));
    EXPECT_EQ(topBubble->Text(), "Swerve");
    Drag();
    EXPECT_FALSE(step.IsStarted());
    EXPECT_TRUE(arrow->ActiveSelf());  // until disposal
    step.Dispose();
    EXPECT_FALSE(arrow->ActiveSelf());
}

TEST_F(StepsTest, MultiStepRunsItsSubStepsInTurnAndCompletesOnceAfterTheLast) {
    MultiStepTutorial multi;
    auto first = std::make_unique<SwerveStep>();
    first->SetPoints(Point({100, 400, 0}), Point({500, 400, 0}), nullptr);
    auto second = std::make_unique<MoveWithJoystickStep>();
    second->SetHandPathTransforms({engine::Ref<engine::Object>(Point({10, 10, 0}))});
    // The raw pointers are taken before ownership moves into multi, and they stay valid as long as
    // multi keeps the sub-steps.
    SwerveStep* firstRaw = first.get();
    MoveWithJoystickStep* secondRaw = second.get();
    multi.SubSteps().push_back(std::move(first));
    multi.SubSteps().push_back(std::move(second));
    int completed = 0;
    auto token = multi.Completed.Subscribe([&] { ++completed; });
    multi.Start();
    EXPECT_EQ(multi.ActiveStep(), firstRaw);
    // One drag finishes the first sub-step and starts the second in the same call. It must not
    // also count for the second, which is still started afterwards.
    Drag();
    EXPECT_EQ(multi.ActiveStep(), secondRaw);
    EXPECT_TRUE(secondRaw->IsStarted());
    EXPECT_EQ(completed, 0);
    Drag();
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(multi.IsStarted());
    EXPECT_EQ(multi.ActiveStep(), nullptr);

    // Without sub-steps, Start leaves the step started with nothing active, and it does not
    // complete by itself. Dispose is what ends it.
    MultiStepTutorial empty;
    empty.Start();
    EXPECT_TRUE(empty.IsStarted());
    EXPECT_EQ(empty.ActiveStep(), nullptr);
    empty.Dispose();
    EXPECT_FALSE(empty.IsStarted());
}

}  // namespace
}  // namespace tutorial_test
