/*
 * Pins down how the panel manager opens, switches, refreshes and closes panels, comparing the
 * order of its events as a list of strings. Events land in the fixture's trace as they are raised,
 * and TakeTrace returns them and empties it, so each check covers only what happened since the
 * previous one. Frames advance through world.Step, which separates what a call does at once from
 * what it leaves for later. Refused requests show up as a null result, an unchanged active panel
 * or a logged warning. A second group of tests covers the tables that map content types and screen
 * classes to views.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "NavigationFixture.h"

namespace NavTests {
namespace {

class PanelManagerTest : public NavFixture {
protected:
    void SetUp() override {
        a = AddScreen<TestPanel>(*panels, "PanelA");
        b = AddScreen<TestPanel>(*panels, "PanelB");
        c = AddScreen<TestPanel>(*panels, "PanelC");
        world.Step();
    }
    TestPanel* a = nullptr;
    TestPanel* b = nullptr;
    TestPanel* c = nullptr;
};

TEST_F(PanelManagerTest, SwitchClosesTheOldPanelInTheCallAndOpensTheNewOneAFixedStepLater) {
    FollowScreen(*a, "A");
    FollowScreen(*b, "B");
    auto first = std::make_shared<PanelParams>("PanelA");
    first->SetCloseCallback([&](bool) { trace.push_back("A.closeCallback"); });
    panels->ChangePanel(first);  // nothing active: opens within the call
    EXPECT_EQ(TakeTrace(), (Trace{"panel.Opening:PanelA", "panel.Changed:PanelA", "A.opening", "A.opened",
                                  "panel.Opened:PanelA"}));

    // The old panel is closed completely before ChangePanel returns, with its close callback last.
    // From here until the delayed open nothing is active, so code running in between has to cope
    // with a null ActiveView.
    panels->ChangePanel("PanelB");
    EXPECT_EQ(TakeTrace(), (Trace{"panel.Closing:PanelA", "A.closing", "A.closed:0", "panel.Closed:PanelA",
                                  "A.closeCallback"}));
    EXPECT_FALSE(a->GetObject().ActiveSelf());
    EXPECT_EQ(panels->ActiveView(), nullptr);
    EXPECT_EQ(panels->PreviousPanelView.Get(), a);

    world.Step();  // 1/60 s: less than the 0.02 s step
    EXPECT_TRUE(trace.empty());
    // Two frames add up to about 0.033 s, which passes the 0.02 s step, so PanelB opens in this
    // one.
    world.Step();
    EXPECT_EQ(TakeTrace(), (Trace{"panel.Opening:PanelB", "panel.Changed:PanelB", "B.opening", "B.opened",
                                  "panel.Opened:PanelB"}));
    EXPECT_EQ(panels->ActivePanelView(), b);
    EXPECT_EQ(panels->ActiveParams()->ContentType(), "PanelB");
}

TEST_F(PanelManagerTest, ChangeToTheActivePanelDoesNothingAtAll) {
    panels->Open("PanelA");
    TakeTrace();
    log->Clear();
    panels->ChangePanel("PanelA");
    // Five frames are well past the delay of a switch, so a late close or reopen would show in the
    // trace too.
    world.Step(5);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log->Entries().empty());
}

TEST_F(PanelManagerTest, SecondSwitchWithinTheStepWinsAndTheFirstFindsItOpen) {
    panels->Open("PanelA");
    panels->ChangePanel("PanelB");
    panels->ChangePanel("PanelC");  // nothing active now: opens at once
    EXPECT_EQ(panels->ActivePanelView(), c);
    TakeTrace();
    // The open of PanelB that the first switch put off comes due in these frames. It finds PanelC
    // active, logs the warning and gives up.
    world.Step(3);
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(Warned("PanelC is ALREADY opened. Close it or use ChangePanel"));
    EXPECT_EQ(panels->ActivePanelView(), c);
    EXPECT_FALSE(b->GetObject().ActiveSelf());
}

TEST_F(PanelManagerTest, SwitchToAnUndefinedPanelKeepsTheCurrentOne) {
    panels->Open("PanelA");
    TakeTrace();
    // The target has to be checked before the current panel is closed; in the other order a
    // mistyped name would leave no panel on screen.
    panels->ChangePanel("Nowhere");
    world.Step(3);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(panels->ActivePanelView(), a);
    EXPECT_TRUE(a->GetObject().ActiveSelf());
    EXPECT_TRUE(Warned("Can NOT change panel to Nowhere"));
}

TEST_F(PanelManagerTest, APanelThatDeactivatedItselfIsClosedAgainOnTheNextSwitch) {
    panels->Open("PanelA");
    a->GetObject().SetActive(false);
    TakeTrace();
    // For the manager PanelA is still the active panel although its object is off, so the switch
    // reports Closing and Closed for it before PanelB opens.
    panels->ChangePanel("PanelB");
    world.Step(2);
    EXPECT_EQ(TakeTrace(), (Trace{"panel.Closing:PanelA", "panel.Closed:PanelA", "panel.Opening:PanelB",
                                  "panel.Changed:PanelB", "panel.Opened:PanelB"}));
}

TEST_F(PanelManagerTest, RepeatedUpdatesLeaveOneHookWhichTheCloseRemoves) {
    panels->Open("PanelA");
    // If updates piled up their hooks on Closed, the single close below would be reported several
    // times.
    for (int i = 0; i < 3; ++i) panels->UpdateContent("PanelA");
    EXPECT_EQ(a->Closed.Count(), 1u);
    TakeTrace();
    panels->Close();
    EXPECT_EQ(TakeTrace(), (Trace{"panel.Closing:PanelA", "panel.Closed:PanelA"}));
    // Both counts are back at zero, so the closed view has no subscriber left that could act on
    // its later events.
    EXPECT_EQ(a->Closed.Count(), 0u);
    EXPECT_EQ(a->Opened.Count(), 0u);
    // A later report from the closed panel reaches no manager.
    a->OnClosed();
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(Warned("ActiveView is NULL!"));
}

TEST_F(PanelManagerTest, UpdateAndInitializeForOtherContentChangeNothing) {
    panels->Open("PanelA");
    TakeTrace();
    // PanelB is defined but not active, so the update is ignored and does not switch to it.
    panels->UpdateContent("PanelB");
    EXPECT_EQ(panels->Initialize(std::make_shared<PanelParams>("Nowhere")), nullptr);
    EXPECT_EQ(panels->Initialize(nullptr), nullptr);
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(panels->ActivePanelView(), a);
    EXPECT_TRUE(Warned("Content Definition could NOT be found!"));
    EXPECT_TRUE(Warned("Content Params could NOT be found!"));
}

TEST_F(PanelManagerTest, OpenWhileActiveIsRefused) {
    panels->Open("PanelA");
    EXPECT_EQ(panels->Open("PanelB"), nullptr);
    EXPECT_TRUE(Warned("PanelA is ALREADY opened. Close it or use ChangePanel"));
    EXPECT_EQ(panels->ActivePanelView(), a);
}

TEST_F(PanelManagerTest, GetPanelViewThrowsForAnUndefinedType) {
    EXPECT_EQ(panels->GetPanelView("PanelB"), b);
    // The message is compared as well as the exception type, hence a try block with FAIL for the
    // case that nothing is thrown.
    try {
        panels->GetPanelView("Nowhere");
        FAIL() << "no throw";
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Content type Nowhere is not defined as a panel!");
    }
}

class DefinitionsTest : public NavFixture {};

TEST_F(DefinitionsTest, ScreensSharingAClassAreMappedOnceAndTheRestStillMapped) {
    auto* first = AddScreen<TestPopup>(*popups, "First");
    AddScreen<TestPopup>(*popups, "Second");
    auto* other = AddScreen<OtherPopup>(*popups, "Third");
    world.Step();
    // First and Second share TestPopup, and a lookup by class can return only one view. The
    // earlier one keeps the place, and the clash does not stop Third from being mapped.
    EXPECT_TRUE(Warned("share the screen class"));
    EXPECT_EQ(popups->GetDefinition<TestPopup>(), first);
    EXPECT_EQ(popups->GetDefinition<OtherPopup>(), other);
}

TEST_F(DefinitionsTest, AddDefinitionWarnsOnDuplicatesAndNewVariations) {
    auto* panel = AddScreen<TestPanel>(*panels, "PanelA");
    panels->AddDefinition("PanelA", panel);
    EXPECT_TRUE(Warned("PanelA alreadys EXISTS in definitions!"));
    // The same type and view are accepted under a new variation name, with a different warning
    // from the duplicate above.
    panels->AddDefinition("PanelA", panel, "Winter");
    EXPECT_TRUE(Warned("Variation Winter does not exist. Adding new."));
    EXPECT_EQ(panels->Definitions().Count(), 1u);
}

TEST_F(DefinitionsTest, MissingDefaultVariationFallsBackToNothingWithAWarning) {
    // With no variations left even the fallback has nothing to offer, so Open warns and returns
    // null.
    panels->Variations.Clear();
    EXPECT_EQ(panels->Open("PanelA"), nullptr);
    EXPECT_TRUE(Warned("Variation Default definitions does not exist. Fallback to Default."));
}

}  // namespace
}  // namespace NavTests
