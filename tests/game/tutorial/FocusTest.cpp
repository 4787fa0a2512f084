/*
 * Covers the two halves of a tutorial focus and their combination: a blocker image that fades over
 * the interface, and a lift that raises one rectangle above it by sorting order. The fixture
 * offers a rectangle without a canvas and one with its own, because a reset must remove just what
 * the lift added. TutorialUtils::SetFocus joins both halves and keeps track of which tutorial
 * holds which target. A lift takes effect one fixed step after the call, so tests step the world
 * between asking and checking.
 */
#include <gtest/gtest.h>

#include "game/tutorial/InputBlocker.h"
#include "game/tutorial/SortingOrderUtility.h"
#include "TutorialFixture.h"

namespace tutorial_test {
namespace {

using Tavrin::Tutorial::InputBlocker;
using Tavrin::Tutorial::SortingOrderUtility;

class FocusTest : public TutorialFixture {
protected:
    FocusTest() {
        engine::Object* root = world.CreateObject("BlockerCanvas");
        root->AddComponent<engine::Canvas>()->SetSortingOrder(40);
        engine::Object* b = world.CreateObject("Blocker", root);
        engine::RectTransform::Ensure(*b);
        blockerImage = b->AddComponent<engine::Image>();
        blocker = b->AddComponent<InputBlocker>();
        engine::Object* ui = world.CreateObject("Menu");
        menuCanvas = ui->AddComponent<engine::Canvas>();
        button = &engine::RectTransform::Ensure(*world.CreateObject("Button", ui));
        own = &engine::RectTransform::Ensure(*world.CreateObject("OwnCanvas", ui));
        ownCanvas = own->GetObject().AddComponent<engine::Canvas>();
        // The order a reset has to bring back after a lift.
        ownCanvas->SetSortingOrder(3);
    }
    engine::Image* blockerImage = nullptr;
    InputBlocker* blocker = nullptr;
    engine::Canvas* menuCanvas = nullptr;
    engine::RectTransform* button = nullptr;
    engine::RectTransform* own = nullptr;
    engine::Canvas* ownCanvas = nullptr;
};

TEST_F(FocusTest, BlockerFadesCallBackOnlyWhenPlayedAndDisablingSwitchesTheImageOff) {
    int calls = 0;
    InputBlocker::Enable(0.7f, false, [&] { ++calls; });
    EXPECT_FLOAT_EQ(blockerImage->GetColor().a, 0.7f);
    StepSeconds(0.5);
    EXPECT_EQ(calls, 0);
    InputBlocker::Disable(false);
    EXPECT_FALSE(blockerImage->Enabled());
    const double start = Now();
    // Stays at -1 if the callback never comes, which puts the difference below far outside the
    // tolerance.
    double at = -1;
    InputBlocker::Enable(0.5f, true, [&] { at = Now(); });
    EXPECT_TRUE(blockerImage->Enabled());
    StepSeconds(0.5);
    // The fade lasts 0.4 seconds. The tolerance allows for the callback landing on a whole frame.
    EXPECT_NEAR(at - start, 0.4, 0.04);
    InputBlocker::Disable(true, [&] { ++calls; });
    StepSeconds(0.5);
    // The immediate Enable never ran its callback, so the single call counted here belongs to the
    // fade of Disable.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(blockerImage->Enabled());
    // 50 lies above the blocker canvas at 40, so a rectangle lifted to this order comes out in
    // front of the blocker.
    EXPECT_EQ(InputBlocker::InputEnabledOrder(), 50);
}

TEST_F(FocusTest, ALiftAddsOnlyWhatTheRectangleLacksAndTakesBackExactlyThat) {
    SortingOrderUtility::ChangeSortingOrder(*button, 50);
    SortingOrderUtility::ChangeSortingOrder(*own, 50);
    ASSERT_NE(button->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_NE(button->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_FALSE(SortingOrderUtility::IsLifted(*button));  // after one fixed step
    SortingOrderUtility::ResetSortingOrder(*button);         // still pending: ignored
    StepSeconds(0.05);
    EXPECT_TRUE(SortingOrderUtility::IsLifted(*button));
    EXPECT_EQ(ownCanvas->SortingOrder(), 50);
    EXPECT_TRUE(ownCanvas->OverrideSorting());

    // A second lift keeps the first order and applies it at once.
    ownCanvas->SetSortingOrder(9);
    // The 9 plays a change from elsewhere. The lift writes its remembered 50 over it and ignores
    // the 70 asked for now.
    SortingOrderUtility::ChangeSortingOrder(*own, 70);
    EXPECT_EQ(ownCanvas->SortingOrder(), 50);

    SortingOrderUtility::ResetSortingOrder(*button);
    SortingOrderUtility::ResetSortingOrder(*own);
    world.Step();
    EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::GraphicRaycaster>(), nullptr);
    EXPECT_EQ(own->GetComponent<engine::Canvas>(), ownCanvas);
    // The value from before the first lift, not the 9 set in between. The canvas itself stays, as
    // it belonged to the rectangle, while the raycaster added by the lift goes.
    EXPECT_EQ(ownCanvas->SortingOrder(), 3);
    EXPECT_FALSE(ownCanvas->OverrideSorting());
    EXPECT_EQ(own->GetComponent<engine::GraphicRaycaster>(), nullptr);
}

TEST_F(FocusTest, TwoLiftsWithinOneFixedStepShareOneWorkerSoAResetTakesBackAllItAdded) {
    SortingOrderUtility::ChangeSortingOrder(*button, 50);
    // Comes before the first lift has been applied, so the button does not yet count as lifted. A
    // separate worker could take the canvas just added for the button's own and leave it behind on
    // reset.
    SortingOrderUtility::ChangeSortingOrder(*button, 70);
    StepSeconds(0.05);
    ASSERT_TRUE(SortingOrderUtility::IsLifted(*button));
    EXPECT_EQ(button->GetComponent<engine::Canvas>()->SortingOrder(), 50);
    SortingOrderUtility::ResetSortingOrder(*button);
    world.Step();
    EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_EQ(button->GetComponent<engine::GraphicRaycaster>(), nullptr);
}

TEST_F(FocusTest, WithoutABlockerFocusIsSkippedWithAWarning) {
    blocker->GetObject().Destroy();
    world.Step();
    auto tap = std::make_shared<Tavrin::Tutorial::Tutorials::UiTapTutorial>(engine::Vec3(0));
    engine::ScopedLogCapture log;
    // The tutorial is returned even when the focus is skipped, so a chained call still has an
    // object to work on.
    EXPECT_EQ(TutorialUtils::SetFocus(tap, *button, 0.6f), tap);
    // Long enough for a lift to be applied, so the checks below would catch one that was started
    // in spite of the warning.
    StepSeconds(0.05);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "InputBlocker"));
    EXPECT_EQ(button->GetComponent<engine::Canvas>(), nullptr);
    EXPECT_FALSE(SortingOrderUtility::IsLifted(*button));
    EXPECT_TRUE(TutorialUtils::FocusedFor(tap).empty());
}

TEST_F(FocusTest, StoppingOneOfTwoFocusedTutorialsSwitchesTheBlockerOffForBoth) {
    auto first = std::make_shared<Tavrin::Tutorial::Tutorials::UiTapTutorial>(engine::Vec3(0));
    auto second = std::make_shared<Tavrin::Tutorial::Tutorials::UiTapTutorial>(engine::Vec3(0));
    TutorialUtils::SetFocus(first, *button, 0.6f);
    StepSeconds(0.05);
    EXPECT_EQ(button->GetComponent<engine::Canvas>()->SortingOrder(), 50);
    EXPECT_FLOAT_EQ(blockerImage->GetColor().a, 0.6f);

    // Focusing the same target for another tutorial takes it over and lifts it anew.
    TutorialUtils::SetFocus(second, *own, 0.6f);
    TutorialUtils::SetFocus(second, *button, 0.6f);
    // Taking the target over undid the lift made for the first tutorial, and the new one waits for
    // its fixed step.
    EXPECT_FALSE(SortingOrderUtility::IsLifted(*button));
    EXPECT_TRUE(TutorialUtils::FocusedFor(first).empty());
    StepSeconds(0.05);
    EXPECT_TRUE(SortingOrderUtility::IsLifted(*button));

    first->Stop();
    // The first tutorial holds no target any more, yet its Stop switches off the one blocker both
    // share. The targets of the second stay lifted until that one stops.
    EXPECT_FALSE(blockerImage->Enabled());
    EXPECT_TRUE(SortingOrderUtility::IsLifted(*own));
    second->Stop();
    EXPECT_FALSE(SortingOrderUtility::IsLifted(*own));
    EXPECT_FALSE(SortingOrderUtility::IsLifted(*button));
}

}  // namespace
}  // namespace tutorial_test
