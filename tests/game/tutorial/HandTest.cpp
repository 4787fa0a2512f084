/*
 * Exercises the tutorial hand from TutorialFixture: its fades, the pointer press, the text
 * bubbles, the sorting order of its canvas and the following of a world point. Timed tests note
 * the start with Now(), let callbacks record when they run, step the world past the expected end
 * and compare the difference, with a few hundredths of a second allowed for whole frames.
 */
#include <gtest/gtest.h>

#include "TutorialFixture.h"

namespace tutorial_test {
namespace {

using HandTest = TutorialFixture;

TEST_F(HandTest, TheHandStartsAtRestInvisibleAndOnlyAShowBringsItBack) {
    EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(tapIcon->GetColor().a, 0.0f);
    // Gives a fade that starts by itself time to show; only the explicit Show may raise the alpha.
    Step(30);
    EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
    hand->Show(true);
    EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
}

TEST_F(HandTest, ShowOnAnInactiveHandActivatesItAndFadesInOverOneSecondOfRealTime) {
    hand->GetObject().SetActive(false);
    world.GetTime().SetTimeScale(0);  // real time: a paused game does not stop the hand
    // Negative means not called yet, which the check halfway through the fade relies on.
    double shownAt = -1;
    const double start = Now();
    hand->Show(false, [&] { shownAt = Now(); });
    EXPECT_TRUE(hand->GetObject().ActiveSelf());
    StepSeconds(0.5);
    // The bounds are wide so that they hold the fade to being under way, not to a certain curve.
    EXPECT_GT(HandAlpha(), 0.2f);
    EXPECT_LT(HandAlpha(), 1.0f);
    EXPECT_LT(shownAt, 0);
    StepSeconds(0.6);
    EXPECT_FLOAT_EQ(HandAlpha(), 1.0f);
    EXPECT_NEAR(shownAt - start, 1.0, 0.05);
}

TEST_F(HandTest, HideOnlyFadesTheHandAndKeepsItsObjectActive) {
    hand->Show(true);
    EXPECT_EQ(handImage->GetColor(), engine::Color::White());
    // A tint other than white shows that hiding changes the alpha alone; writing a whole colour
    // would lose the two 0.5 channels.
    handImage->SetColor({1, 0.5f, 0.5f, 1});
    int hidden = 0;
    hand->Hide(false, [&] { ++hidden; });
    StepSeconds(0.7);
    EXPECT_EQ(hidden, 1);
    EXPECT_TRUE(hand->GetObject().ActiveSelf());
    EXPECT_EQ(handImage->GetColor(), engine::Color(1, 0.5f, 0.5f, 0));
}

TEST_F(HandTest, SetTextGivesEveryBubbleTheTextAndShowsOnlyTheOneAtThePosition) {
    struct Case {
        std::string text;
        TextPosition position;
        bool topShown, downShown;
    };
    // Left has no bubble among the two checked, so neither shows, and an empty text hides even the
    // bubble at its own position.
    for (const Case& c : {Case{"Drag to Move", TextPosition::Top, true, false}, Case{"Tap", TextPosition::Down, false, true},
                          Case{"Nowhere", TextPosition::Left, false, false}, Case{"", TextPosition::Top, false, false}}) {
        SCOPED_TRACE(c.text);
        hand->SetText(c.text, c.position);
        EXPECT_EQ(topBubble->IsShown(), c.topShown);
        EXPECT_EQ(downBubble->IsShown(), c.downShown);
        if (!c.text.empty()) {
            EXPECT_EQ(topBubble->Text(), c.text);
            EXPECT_EQ(downBubble->Text(), c.text);
        }
    }
    // An empty text leaves the labels as they were.
    EXPECT_EQ(topBubble->Text(), "Nowhere");
}

TEST_F(HandTest, CanvasRisesWhilePopupsOpenAndFallsBackHalfASecondAfterTheLastCloses) {
    Step();
    popups->Open("TestPopup", KestrumNavigation::Models::NavigationType::Stack);
    EXPECT_EQ(handCanvas->SortingOrder(), 15);
    popups->CloseNow();
    StepSeconds(0.3);
    // A second close within the wait restarts it.
    popups->Open("TestPopup", KestrumNavigation::Models::NavigationType::Stack);
    popups->CloseNow();
    // 0.6 seconds have now passed since the first close but only 0.3 since the second, so an order
    // still at 15 proves the restart. The next 0.25 make it 0.55, past the half second.
    StepSeconds(0.3);
    EXPECT_EQ(handCanvas->SortingOrder(), 15);
    StepSeconds(0.25);
    EXPECT_EQ(handCanvas->SortingOrder(), 5);

    // A popup still active when the wait ends keeps the order raised.
    popups->Open("TestPopup", KestrumNavigation::Models::NavigationType::Stack);
    // Raised by hand for another popup, which starts the wait while TestPopup is still open.
    popups->Closed.Raise("Other");
    StepSeconds(0.6);
    EXPECT_EQ(handCanvas->SortingOrder(), 15);
}

TEST_F(HandTest, DisposeRestoresTheRestingStateAndCancelsAPendingOrderReturn) {
    Step();
    popups->Open("TestPopup", KestrumNavigation::Models::NavigationType::Stack);
    popups->CloseNow();
    hand->SetText("Hello", TextPosition::Top);
    hand->Show(true);
    hand->DoPointerDown();
    // Stops in the middle of the press, which needs 0.4 seconds to reach its pose, so Dispose has
    // a running movement to cancel.
    StepSeconds(0.2);
    hand->FollowToWorldPoint(engine::Vec3(1, 2, 3));
    hand->Dispose();
    EXPECT_EQ(handCanvas->SortingOrder(), 5);
    EXPECT_FALSE(topBubble->IsShown());
    EXPECT_FLOAT_EQ(HandAlpha(), 0.0f);
    EXPECT_EQ(center->GetTransform().LocalPosition(), engine::Vec3(0));
    // Nothing of the press or the popup wait goes on afterwards.
    handCanvas->SetSortingOrder(7);
    StepSeconds(1.0);
    EXPECT_EQ(center->GetTransform().LocalPosition(), engine::Vec3(0));
    EXPECT_EQ(handCanvas->SortingOrder(), 7);
}

TEST_F(HandTest, PressReachesThePoseAtPointFourAndCompletesAfterThePunch) {
    hand->Show(true);
    const double start = Now();
    double clicked = -1, completed = -1;
    // The completion callback is the first argument and the click callback the second, although
    // the click happens earlier.
    hand->DoPointerDown([&] { completed = Now(); }, [&] { clicked = Now(); });
    StepSeconds(1.1);
    EXPECT_NEAR(clicked - start, 0.4, 0.04);
    EXPECT_NEAR(completed - start, 0.9, 0.05);
    EXPECT_TRUE(engine::math::NearlyEqual(center->GetTransform().LocalPosition(), engine::Vec3(0, -20, 0)));
    EXPECT_FLOAT_EQ(tapIcon->GetColor().a, 1.0f);
    double released = -1;
    hand->DoPointerUp([&] { released = Now(); });
    // No step lies between the release and this reading, so it is still the time of the call.
    const double upStart = Now();
    StepSeconds(0.4);
    EXPECT_NEAR(released - upStart, 0.3, 0.04);
    EXPECT_TRUE(engine::math::NearlyEqual(center->GetTransform().LocalPosition(), engine::Vec3(0)));
}

TEST_F(HandTest, FollowingAWorldTransformKeepsThePositionItHadAtTheCall) {
    engine::Object* camera = world.CreateObject("Camera");
    camera->SetTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    engine::Object* target = world.CreateObject("Target");
    target->GetTransform().SetPosition({0, 0, 10});
    hand->FollowToWorldPoint(target->GetTransform());
    Step();
    const engine::Vec3 first = HandPosition();
    EXPECT_NEAR(first.x, 540, 1);
    // The call was given the transform itself, so a hand that kept reading it would move with the
    // target over the next frames.
    target->GetTransform().SetPosition({3, 0, 10});
    Step(3);
    EXPECT_EQ(HandPosition(), first);
}

TEST_F(HandTest, BubbleStaysUprightWhileTheRotationPivotTurns) {
    hand->RotationPivot()->SetLocalEulerAngles({0, 0, 40});
    Step();
    // A bubble that merely inherited the turn of the pivot would have its up direction tilted by
    // 40 degrees. The step before gives it a frame to straighten itself.
    EXPECT_TRUE(engine::math::NearlyEqual(topBubble->GetTransform().Up(), engine::math::Up()));
}

}  // namespace
}  // namespace tutorial_test
