/*
 * Checks how popup requests wait, open one at a time and close on top of the active panel.
 * Register puts a request in a waiting list that is worked off over later frames, while Open acts
 * directly and is refused when a popup is already showing. The active panel has a say as well: its
 * blacklist or its running animations can hold requests back. Tests drive frames with world.Step
 * and compare the recorded events, so the frame in which something happens is part of what they
 * fix. AllClosed is expected once, after the last popup has gone and nothing waits.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "NavigationFixture.h"

namespace NavTests {
namespace {

// The main menu panel is opened before each test because blacklists are looked up by the active
// panel. The other two panels are there to switch to, and the popup map finds each view by its
// content type.
class PopupManagerTest : public NavFixture {
protected:
    void SetUp() override {
        menu = AddScreen<TestPanel>(*panels, "MainMenuPanel");
        game = AddScreen<TestPanel>(*panels, "InGamePanel");
        shop = AddScreen<TestPanel>(*panels, "ShopPanel");
        for (const char* type : {"TestPopup", "LeaderboardPopup", "RewardPopup", "ShopPopup"})
            popup[type] = AddScreen<TestPopup>(*popups, type);
        world.Step();
        panels->Open("MainMenuPanel");
        TakeTrace();
    }
    // Records only the popup manager's Opening events.
    Trace Openings() {
        Trace out;
        // A match at position 0 means the entry starts with the prefix. The prefix has 14
        // characters, so substr(14) leaves just the content type. Taking the trace also empties
        // it, so other events recorded so far are dropped.
        for (const auto& t : TakeTrace())
            if (t.rfind("popup.Opening:", 0) == 0) out.push_back(t.substr(14));
        return out;
    }
    // Closes each popup as soon as it has opened, until nothing is left to open.
    Trace DrainByClosing(int limit = 600) {
        Trace opened;
        // The loop runs all its frames, 600 being ten seconds at 1/60 s, and does not stop at the
        // first gap. There are empty frames between two popups, and AllClosed arrives some frames
        // after the last close.
        for (int i = 0; i < limit; ++i) {
            if (PopupView* active = popups->ActivePopupView()) {
                opened.push_back(active->ContentType);
                popups->CloseNow();
            }
            world.Step();
        }
        return opened;
    }
    std::map<std::string, TestPopup*> popup;
    TestPanel* menu = nullptr;
    TestPanel* game = nullptr;
    TestPanel* shop = nullptr;
};

TEST_F(PopupManagerTest, RegistrationOpensAtTheEndOfTheNextFrame) {
    // Starts at a phase the check below does not accept, so an Opening event that is not raised
    // fails the test.
    engine::FramePhase openedIn = engine::FramePhase::Idle;
    auto token = popups->Opening.Subscribe([&](const std::string&) { openedIn = world.CurrentPhase(); });
    auto params = std::make_shared<PopupParams>("TestPopup", NavigationType::Stack);
    popups->Register(params);
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Incoming"}));
    EXPECT_FALSE(popups->IsQueueStackEmpty());
    world.Step();
    // Opening and Changed are raised at the start of the scale-in, when the view is at 0.3 of its
    // size. Opened follows only when the animation has ended, within the 0.35 s stepped below.
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Opening:TestPopup", "popup.Changed:TestPopup"}));
    EXPECT_EQ(openedIn, engine::FramePhase::EndOfFrame);
    EXPECT_EQ(params->SortingOrder(), 15);
    EXPECT_FLOAT_EQ(popup["TestPopup"]->GetTransform().LocalScale().x, 0.3f);
    // A request leaves the waiting list when its popup opens, not when it closes.
    EXPECT_TRUE(popups->IsQueueStackEmpty());
    StepSeconds(0.35);
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Opened:TestPopup"}));
}

TEST_F(PopupManagerTest, QueuedOnesOpenInArrivalOrderAfterTheShowingOneAndAStackedOneBeforeThem) {
    popups->Register("TestPopup", NavigationType::Queue);
    world.Step();
    ASSERT_EQ(popups->ActivePopupView(), popup["TestPopup"]);
    popups->Register("LeaderboardPopup", NavigationType::Queue);
    popups->Register("RewardPopup", NavigationType::Queue);
    // A stacked request goes ahead of the queued ones but does not interrupt the popup on screen.
    // ShopPopup therefore comes second, before LeaderboardPopup and RewardPopup, which were
    // registered earlier.
    popups->Register("ShopPopup", NavigationType::Stack);
    EXPECT_TRUE(popups->ExistsInQueue("RewardPopup"));  // the last entry of the list
    TakeTrace();
    EXPECT_EQ(DrainByClosing(), (Trace{"TestPopup", "ShopPopup", "LeaderboardPopup", "RewardPopup"}));
    Trace all = TakeTrace();
    // The short gaps between popups must not count as the end, so the event is expected once and
    // as the last entry.
    EXPECT_EQ(std::count(all.begin(), all.end(), "popup.AllClosed"), 1);
    EXPECT_EQ(all.back(), "popup.AllClosed");
}

TEST_F(PopupManagerTest, NextOpensOneFixedStepAndAFrameAfterAClose) {
    popups->Register("TestPopup", NavigationType::Queue);
    popups->Register("RewardPopup", NavigationType::Queue);
    world.Step();
    popups->CloseNow();
    // 0.02 s of real time (two frames at 1/60 s), then the restarted routine's next frame.
    EXPECT_EQ(StepUntil([&] { return popups->ActivePopupView() != nullptr; }), 3);
    EXPECT_EQ(popups->ActivePopupView(), popup["RewardPopup"]);
    popups->CloseNow();
    TakeTrace();
    // With nothing left to open, the same three frames pass before AllClosed is raised. The 30
    // frames after it show that it is not repeated.
    EXPECT_EQ(StepUntil([&] { return !trace.empty(); }), 3);
    EXPECT_EQ(TakeTrace(), (Trace{"popup.AllClosed"}));
    world.Step(30);
    EXPECT_TRUE(trace.empty());
}

TEST_F(PopupManagerTest, BlacklistHoldsARequestUntilAPanelThatAllowsItStartsOpening) {
    popups->PanelBlackList().Add("MainMenuPanel", PopupManager::ListContainer({"RewardPopup"}));
    popups->PanelBlackList().Add("InGamePanel", PopupManager::ListContainer({"RewardPopup"}));
    auto reward = std::make_shared<PopupParams>("RewardPopup", NavigationType::Queue);
    popups->Register(reward);
    // Holding a request back changes the caller's own params object: it was created as Queue and
    // now reads Stack.
    EXPECT_EQ(reward->NavigationType(), NavigationType::Stack);
    world.Step(10);
    EXPECT_EQ(popups->ActiveView(), nullptr);

    // Not blacklisted, registered meanwhile: goes first.
    popups->Register("TestPopup", NavigationType::Queue);
    world.Step();
    EXPECT_EQ(popups->ActivePopupView(), popup["TestPopup"]);
    popups->CloseNow();
    world.Step(10);
    EXPECT_EQ(popups->ActiveView(), nullptr);
    // Closing the other popup looks through the list again, but RewardPopup stays in it as long as
    // the panel forbids it.
    EXPECT_TRUE(popups->ExistsInQueue("RewardPopup"));

    panels->ChangePanel("InGamePanel");  // blacklists it too
    world.Step(10);
    EXPECT_EQ(popups->ActiveView(), nullptr);
    // Empties the trace, so that the check after the next switch sees only what ShopPanel lets
    // through.
    Openings();
    // ShopPanel has no blacklist entry, so the waiting request opens without being registered
    // again.
    panels->ChangePanel("ShopPanel");
    world.Step(10);
    EXPECT_EQ(Openings(), (Trace{"RewardPopup"}));
}

TEST_F(PopupManagerTest, ForceShowPassesTheBlacklist) {
    popups->PanelBlackList().Add("MainMenuPanel", PopupManager::ListContainer({"RewardPopup"}));
    // The last argument forces the popup through: it opens after one frame on a panel that forbids
    // its type.
    popups->Register(std::make_shared<PopupParams>("RewardPopup", NavigationType::Queue, true));
    world.Step();
    EXPECT_EQ(popups->ActivePopupView(), popup["RewardPopup"]);
}

TEST_F(PopupManagerTest, NoDuplicateListDiscardsASecondRequestWhileOneWaits) {
    popups->NoDuplicateList().List = {"RewardPopup"};
    popups->Register("RewardPopup", NavigationType::Queue);
    popups->Register("RewardPopup", NavigationType::Queue);
    EXPECT_TRUE(Warned("Same content with type RewardPopup exists in queue. Discarding..."));
    popups->Register("TestPopup", NavigationType::Queue);
    popups->Register("TestPopup", NavigationType::Queue);
    // Four registrations give three Incoming events, since the discarded one is not announced.
    // TestPopup is not on the list and may wait twice.
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Incoming", "popup.Incoming", "popup.Incoming"}));
    EXPECT_EQ(DrainByClosing(), (Trace{"RewardPopup", "TestPopup", "TestPopup"}));
}

TEST_F(PopupManagerTest, RestoreReopensWithTheEarlierRequestAndItsArguments) {
    int closes = 0;
    auto first = std::make_shared<PopupParams>("LeaderboardPopup", NavigationType::Queue);
    first->SetCloseCallback([&](bool) { ++closes; });
    popups->Register(first);
    // The popup has to be opened and closed once first, because Restore works from the earlier
    // request and refuses a popup without one.
    world.Step();
    popups->CloseNow();
    world.Step(5);

    EXPECT_TRUE(popups->Restore("LeaderboardPopup", std::string("page 2")));
    EXPECT_EQ(TakeTrace().back(), "popup.Incoming");
    world.Step();
    TestPopup* board = popup["LeaderboardPopup"];
    EXPECT_EQ(popups->ActivePopupView(), board);
    // Comparing shared pointers shows that the very same params object is reused, not a copy. This
    // is why its close callback runs a second time.
    EXPECT_EQ(popups->ActiveParams(), first);
    ASSERT_EQ(board->restoredWith.size(), 1u);
    // any_cast needs the exact stored type, so the argument is handed over as a std::string and
    // not as a literal.
    EXPECT_EQ(std::any_cast<std::string>(board->restoredWith[0]), "page 2");
    popups->CloseNow();
    EXPECT_EQ(closes, 2);  // the earlier callback is kept
}

TEST_F(PopupManagerTest, RestoreIsRefusedForAPopupNeverOpenedOrNotDefined) {
    // RewardPopup is defined but has not been open yet, while Nowhere has no definition. Both
    // calls return false, raise no event and put nothing in the list.
    EXPECT_FALSE(popups->Restore("RewardPopup"));
    EXPECT_TRUE(Warned("ATTEMPTED TO RESTORE A POPUP NEVER OPENED BEFORE! THIS IS NOT ALLOWED!"));
    EXPECT_FALSE(popups->Restore("Nowhere"));
    EXPECT_TRUE(Warned("Can NOT restore Nowhere"));
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(popups->IsQueueStackEmpty());
    EXPECT_EQ(popups->GetPopupView("Nowhere"), nullptr);
}

TEST_F(PopupManagerTest, UndefinedTypeIsRefusedAndTheListStillDrains) {
    popups->Register("Nowhere", NavigationType::Stack);
    EXPECT_TRUE(Warned("Can NOT register Nowhere"));
    // The request is turned away at registration, so it cannot sit at the front and block the
    // valid one that follows.
    EXPECT_TRUE(popups->IsQueueStackEmpty());
    popups->Register("TestPopup", NavigationType::Queue);
    EXPECT_EQ(DrainByClosing(60), (Trace{"TestPopup"}));
    Trace all = TakeTrace();
    EXPECT_EQ(std::count(all.begin(), all.end(), "popup.AllClosed"), 1);
}

TEST_F(PopupManagerTest, ADefinitionLostWhileWaitingIsDroppedAndTheRestOpens) {
    popups->Register("TestPopup", NavigationType::Queue);
    world.Step();
    popups->Register("RewardPopup", NavigationType::Queue);
    popups->Register("LeaderboardPopup", NavigationType::Queue);
    // The view disappears after its request was accepted, so the check at registration cannot
    // catch this. The loss is noticed when its turn comes: the request is dropped with a warning
    // and LeaderboardPopup follows.
    popup["RewardPopup"]->GetObject().Destroy();
    world.Step();
    EXPECT_EQ(DrainByClosing(60), (Trace{"TestPopup", "LeaderboardPopup"}));
    EXPECT_TRUE(Warned("RewardPopup could not be opened and was dropped"));
    Trace all = TakeTrace();
    EXPECT_EQ(all.back(), "popup.AllClosed");
}

TEST_F(PopupManagerTest, DirectOpenWhileOneIsActiveIsRefused) {
    popups->Open("TestPopup", NavigationType::Stack);
    EXPECT_EQ(popups->Open("RewardPopup", NavigationType::Stack), nullptr);
    EXPECT_TRUE(Warned("Can NOT open RewardPopup popup because TestPopup is ALREADY active!"));
    EXPECT_EQ(popups->ActivePopupView(), popup["TestPopup"]);
    EXPECT_FALSE(popup["RewardPopup"]->GetObject().ActiveSelf());
    // The refusal comes before the manager hooks the view; a leftover subscriber would make it
    // react to a popup it did not open.
    EXPECT_EQ(popup["RewardPopup"]->Closed.Count(), 0u);
}

TEST_F(PopupManagerTest, CloseByTypeClosesOnlyTheActiveOne) {
    popups->Open("TestPopup", NavigationType::Stack);
    TakeTrace();
    popups->Close("LeaderboardPopup");
    EXPECT_TRUE(Warned("Popup is NOT active: LeaderboardPopup"));
    EXPECT_TRUE(trace.empty());
    popups->Close("TestPopup");
    // Close plays the animation, so the call itself raises only Closing. Closed and AllClosed
    // follow within the next 0.25 s.
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Closing:TestPopup"}));
    StepSeconds(0.25);
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Closed:TestPopup", "popup.AllClosed"}));
}

TEST_F(PopupManagerTest, CloseButtonClosesWithTheAnimationAndIsHiddenWhileItRuns) {
    engine::Button* button = AddCloseButton(*popup["TestPopup"]);
    popups->Register("TestPopup", NavigationType::Queue);
    world.Step();
    button->Press();  // hidden during the scale-in: nothing
    EXPECT_EQ(popups->ActivePopupView(), popup["TestPopup"]);
    StepSeconds(0.35);
    TakeTrace();
    button->Press();
    // Hiding the button during the closing animation keeps a second press from starting another
    // close.
    EXPECT_FALSE(button->GetObject().ActiveSelf());
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Closing:TestPopup"}));
    StepSeconds(0.25);
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Closed:TestPopup", "popup.AllClosed"}));
    // Calls the handler directly with no popup active, which ends in a warning.
    popups->CloseButtonClicked();
    EXPECT_TRUE(Warned("ActivePopupView is NULL!"));
}

TEST_F(PopupManagerTest, AnAnimatingPanelHoldsPopupsUntilItsAnimationsFinish) {
    auto* animated = AddScreen<AnimatedPanel>(*panels, "IntroPanel");
    panels->ChangePanel("IntroPanel");
    world.Step(3);
    ASSERT_EQ(panels->ActivePanelView(), animated);
    popups->Register("TestPopup", NavigationType::Queue);
    world.Step(10);
    EXPECT_EQ(popups->ActiveView(), nullptr);
    // The flag is set before the event is raised, so a listener that checks it from the event
    // finds the animations finished.
    animated->finished = true;
    animated->AllAnimationsFinished.Raise(true);
    world.Step();
    EXPECT_EQ(popups->ActivePopupView(), popup["TestPopup"]);
    // The wait ends with no subscriber left on the panel, so a later animation does not trigger
    // the popups again.
    EXPECT_EQ(animated->AllAnimationsFinished.Count(), 0u);
}

}  // namespace
}  // namespace NavTests
