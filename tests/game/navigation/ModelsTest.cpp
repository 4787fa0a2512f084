/*
 * Tests the navigation data types by themselves and then single screens without a manager opening
 * them. The first half covers how requests compare, copy and print, and the order in which the
 * stack-queue hands out its entries. The second half calls a screen's own open and close methods
 * and follows its events in the fixture's trace, where a scale-in of 0.3 s decides when the opened
 * event arrives. Stepping the world moves that animation on, so the number of frames between two
 * calls is part of each case.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "game/navigation/PanelParams.h"
#include "game/navigation/PopupParams.h"
#include "game/navigation/StackQueue.h"
#include "NavigationFixture.h"

namespace NavTests {
namespace {

using KestrumNavigation::Models::ContentParams;
using KestrumNavigation::Models::StackQueue;

// Adds no data to its base; it exists so that a request can have the same content type but another
// concrete class.
class RewardPopupParams : public PopupParams {
public:
    using PopupParams::PopupParams;
    // Copies through its own copy constructor, so the concrete class survives when the caller
    // holds a base pointer.
    std::shared_ptr<ContentParams> Clone() const override { return std::make_shared<RewardPopupParams>(*this); }
};

class ScorePanelParams : public PanelParams {
public:
    using PanelParams::PanelParams;
    int score = 0;
    std::shared_ptr<ContentParams> Clone() const override { return std::make_shared<ScorePanelParams>(*this); }
};

// Leaves Clone out on purpose: a copy made by the base class would lose the extra member.
class ForgetfulPanelParams : public PanelParams {
public:
    using PanelParams::PanelParams;
    int extra = 0;
};

TEST(PopupParamsTest, EqualByContentTypeAloneAndNeverToNull) {
    PopupParams a("TestPopup", NavigationType::Stack, true);
    PopupParams b("TestPopup", NavigationType::Queue, false);
    // Sets one more differing member, so that equality is shown to ignore navigation type and
    // sorting order alike.
    b.SetSortingOrder(40);
    PopupParams c("OtherPopup", NavigationType::Stack, true);
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == c);
    // The casts choose between the two pointer overloads, since a bare nullptr would be ambiguous;
    // both must answer false for null.
    EXPECT_FALSE(a.Equals(static_cast<const PopupParams*>(nullptr)));
    EXPECT_FALSE(a.Equals(static_cast<const ContentParams*>(nullptr)));
    // Against any request the concrete classes must match too.
    RewardPopupParams reward("TestPopup", NavigationType::Queue);
    // The overload is picked by the static pointer type: seen as a popup the reward request
    // matches by content type, seen as any content it fails because the classes differ.
    EXPECT_TRUE(a.Equals(static_cast<const PopupParams*>(&reward)));
    EXPECT_FALSE(a.Equals(static_cast<const ContentParams*>(&reward)));
    // Equal requests must also hash alike, or the set would look for b in the wrong bucket and
    // miss it.
    std::unordered_set<PopupParams> set{a};
    EXPECT_EQ(set.count(b), 1u);
}

TEST(PopupParamsTest, TextFormIsTheConcreteClassWithNamespace) {
    EXPECT_EQ(PopupParams("X", NavigationType::Queue).ToString(), "KestrumNavigation.Models.PopupParams");
    EXPECT_EQ(OverlayParams("X").ToString(), "KestrumNavigation.Models.OverlayParams");
}

TEST(PanelParamsTest, ShallowCopyKeepsTheConcreteKindAndItsMembers) {
    auto original = std::make_shared<ScorePanelParams>("GameOverPanel");
    original->score = 7;
    bool called = false;
    original->SetOpenCallback([&] { called = true; });
    // The copy is requested through the base pointer, the way code that does not know the concrete
    // class would do it.
    std::shared_ptr<PanelParams> base = original;
    std::shared_ptr<PanelParams> copy = base->CreateShallowCopy();
    ASSERT_NE(copy, base);
    auto* score = dynamic_cast<ScorePanelParams*>(copy.get());
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(score->score, 7);
    EXPECT_EQ(copy->ContentType(), "GameOverPanel");
    // The callback is copied with the request, so calling the copy's version still sets the flag
    // captured by the original.
    copy->OpenCallback()();
    EXPECT_TRUE(called);

    // A kind without its own Clone is reported rather than silently sliced.
    engine::ScopedLogCapture log;
    ForgetfulPanelParams forgetful("P");
    (void)forgetful.CreateShallowCopy();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "does not override Clone"));
}

TEST(StackQueueTest, PushedComeOutFirstMostRecentFirstThenQueuedInArrivalOrder) {
    StackQueue<int> q;
    // An empty container gives back a default value, here 0, rather than failing, so callers that
    // store 0 cannot tell the two apart by the result.
    EXPECT_EQ(q.Pop(), 0);
    EXPECT_EQ(q.Dequeue(), 0);
    EXPECT_EQ(q.PeekStack(), nullptr);
    q.Enqueue(1);
    q.Enqueue(2);
    q.Push(3);
    q.Push(4);
    // The peeks look at opposite ends: 4 was pushed last and is next to pop, while 2 was queued
    // last and sits at the far end.
    EXPECT_EQ(*q.PeekStack(), 4);
    EXPECT_EQ(*q.PeekQueue(), 2);
    EXPECT_TRUE(q.CheckIfExists(2));
    EXPECT_FALSE(q.CheckIfExists(5));
    std::vector<int> order;
    while (q.Count()) order.push_back(q.Pop());
    // Pushed entries go in at the front and queued ones at the back, which gives 4, 3, 1, 2, and
    // Pop() takes from the front each time.
    EXPECT_EQ(order, (std::vector<int>{4, 3, 1, 2}));
    StackQueue<int> copy(std::vector<int>{1, 2});
    // Dequeue() takes from the back, so the list 1, 2 yields 2 and not 1.
    EXPECT_EQ(copy.Dequeue(), 2);
}

// --- screens on their own --------------------------------------------------------------------

class ScreenTest : public NavFixture {};

TEST_F(ScreenTest, PopupScalesInOverRealTimeWhilePausedAndThenShowsItsCloseButton) {
    auto* popup = AddScreen<TestPopup>(*popups, "TestPopup");
    engine::Button* close = AddCloseButton(*popup);
    FollowScreen(*popup, "p");
    bool opened = false;
    auto params = std::make_shared<PopupParams>("TestPopup", NavigationType::Stack);
    params->SetOpenCallback([&] { opened = true; });
    // Game time stands still from here on, so the animation can finish only if it runs on real
    // time.
    world.GetTime().SetTimeScale(0);
    world.Step();

    ASSERT_TRUE(popup->OpenPopup(params));
    EXPECT_TRUE(popup->GetObject().ActiveSelf());
    EXPECT_FLOAT_EQ(popup->GetTransform().LocalScale().x, 0.3f);
    // The close button stays hidden together with the element beside it until the scale-in is
    // over, so it cannot be pressed early.
    EXPECT_FALSE(close->GetObject().ActiveSelf());
    EXPECT_FALSE(popup->CloseButtonElements()[0]->ActiveSelf());
    EXPECT_EQ(TakeTrace(), (Trace{"p.opening"}));

    StepSeconds(0.3);
    // One more frame after the 0.3 s, so the end of the animation and what follows it have been
    // handled.
    world.Step();
    EXPECT_FLOAT_EQ(popup->GetTransform().LocalScale().x, 1.0f);
    EXPECT_TRUE(opened);
    EXPECT_EQ(TakeTrace(), (Trace{"p.opened"}));
    EXPECT_TRUE(close->GetObject().ActiveSelf());
    EXPECT_TRUE(popup->CloseButtonElements()[0]->ActiveSelf());
    // Shown once more: still one click listener.
    popup->SetCloseButtonVisibility(true);
    // Each time the button is shown its listener is set up, so a second one would make a single
    // click close twice.
    EXPECT_EQ(close->OnClick.Count(), 1u);
}

TEST_F(ScreenTest, ClosePopupNowClosesInTheCallAndCancelsARunningScaleIn) {
    auto* popup = AddScreen<TestPopup>(*popups, "TestPopup");
    FollowScreen(*popup, "p");
    std::vector<bool> closedWith;
    auto params = std::make_shared<PopupParams>("TestPopup", NavigationType::Queue);
    params->SetCloseCallback([&](bool ok) { closedWith.push_back(ok); });
    world.Step();
    popup->OpenPopup(params);
    // Three frames are about 0.05 s, well inside the 0.3 s scale-in.
    world.Step(3);
    popup->ClosePopupNow();
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
    // The callback receives false here and must run exactly once.
    EXPECT_EQ(closedWith, std::vector<bool>{false});
    // Runs past the point where the scale-in would have ended; an opened event in the trace would
    // mean the animation was not cancelled.
    StepSeconds(0.5);
    EXPECT_EQ(TakeTrace(), (Trace{"p.opening", "p.closing", "p.closed:0"}));
}

TEST_F(ScreenTest, OverlayWithoutAnimationReportsOpenedWithinTheCall) {
    auto* overlay = AddScreen<OverlayView>(*overlays, "LoadingOverlay");
    FollowScreen(*overlay, "o");
    // Starts from a half-size screen, so the later check proves that opening without animation
    // sets full scale itself.
    overlay->GetTransform().SetLocalScale(engine::Vec3(0.5f));
    overlay->OpenOverlay(std::make_shared<OverlayParams>("LoadingOverlay", false, true, false));
    EXPECT_EQ(TakeTrace(), (Trace{"o.opening", "o.opened"}));
    EXPECT_FLOAT_EQ(overlay->GetTransform().LocalScale().x, 1.0f);
    overlay->CloseOverlay();
    // Without an animation closing is complete within the call too, so both events are present
    // before a frame has passed.
    EXPECT_EQ(TakeTrace(), (Trace{"o.closing", "o.closed:0"}));
}

TEST_F(ScreenTest, OverlayClosedDuringItsScaleInNeverReportsALateOpened) {
    auto* overlay = AddScreen<OverlayView>(*overlays, "LoadingOverlay");
    FollowScreen(*overlay, "o");
    world.Step();
    overlay->OpenOverlay(std::make_shared<OverlayParams>("LoadingOverlay"));
    world.Step(6);  // 0.1 s into the 0.3 s scale-in
    overlay->CloseOverlay();
    // The wait covers both the rest of the scale-in and the closing animation, so a late opened
    // event would have had time to appear.
    StepSeconds(0.6);
    EXPECT_EQ(TakeTrace(), (Trace{"o.opening", "o.closing", "o.closed:0"}));
    EXPECT_FALSE(overlay->GetObject().ActiveSelf());
}

TEST_F(ScreenTest, OverlayClosedWithoutARequestClosesAtOnceWithAWarning) {
    auto* overlay = AddScreen<OverlayView>(*overlays, "LoadingOverlay");
    // Activates the object directly, which leaves the overlay visible but without the parameters a
    // normal opening would store.
    overlay->GetObject().SetActive(true);
    overlay->CloseOverlay();
    EXPECT_FALSE(overlay->GetObject().ActiveSelf());
    EXPECT_TRUE(Warned("closed without having been opened through OpenOverlay"));
}

TEST_F(ScreenTest, PanelGetParametersIsANewCopyOfTheLastRequest) {
    auto* panel = AddScreen<TestPanel>(*panels, "MainMenuPanel");
    // Before the first opening there is nothing to copy, and the result is null rather than an
    // empty request.
    EXPECT_EQ(panel->GetParameters(), nullptr);
    auto request = std::make_shared<PanelParams>("MainMenuPanel");
    panel->OpenPanel(request);
    auto copy = panel->GetParameters();
    ASSERT_NE(copy, nullptr);
    // Callers get their own copy and may change it freely, while Parameters() gives the very
    // object the panel was opened with.
    EXPECT_NE(copy, request);
    EXPECT_EQ(copy->ContentType(), "MainMenuPanel");
    EXPECT_EQ(panel->Parameters(), request);
}

}  // namespace
}  // namespace NavTests
