/*
 * Tests what the back button does in each state: quitting from the main menu on a second press,
 * closing a popup, returning to the menu, or nothing. Nav finds the managers in the world and
 * keeps static state between calls, so it is reset wherever a test builds a world of its own.
 * Timing matters here, and Wait() therefore passes a chosen span in a single frame instead of many
 * small ones.
 */
#include <gtest/gtest.h>

#include "NavigationFixture.h"

namespace NavTests {
namespace {

class NavTest : public NavFixture {
protected:
    // Registers two panels and two popups, of which just one has a close button, since that
    // difference decides whether back may close a popup.
    void SetUp() override {
        menu = AddScreen<TestPanel>(*panels, "MainMenuPanel");
        game = AddScreen<TestPanel>(*panels, "InGamePanel");
        withButton = AddScreen<TestPopup>(*popups, "TestPopup");
        AddCloseButton(*withButton);
        withoutButton = AddScreen<TestPopup>(*popups, "RewardPopup");
        world.Step();
    }
    // Advances real time by exactly `seconds` in one frame.
    void Wait(double seconds) {
        // A fixed clock adds the whole span in one step; the usual 1/60 s frames are put back
        // afterwards so later steps are not this long.
        auto clock = std::make_unique<engine::FixedClock>(seconds);
        world.SetClock(std::move(clock));
        world.Step();
        world.SetClock(std::make_unique<engine::FixedClock>(1.0 / 60.0));
    }
    TestPanel* menu = nullptr;
    TestPanel* game = nullptr;
    TestPopup* withButton = nullptr;
    TestPopup* withoutButton = nullptr;
};

TEST_F(NavTest, SecondBackPressOnTheMainMenuQuitsOnlyWithinOneSecond) {
    struct Case {
        double gap;
        bool quits;
    };
    // The limit itself is excluded: a gap of 1.0 s does not quit, 0.999 s does.
    for (const Case& c : {Case{0.5, true}, Case{1.5, false}, Case{1.0, false}, Case{0.999, true}}) {
        SCOPED_TRACE(c.gap);
        // A separate world per row, because a quit request or a remembered press would carry over
        // into the next one.
        engine::World fresh;
        Nav::Reset();
        auto* panels = fresh.CreateObject("Panels")->AddComponent<PanelManager>();
        engine::Object* o = fresh.CreateObject("Menu", &panels->GetObject());
        panels->AddDefinition("MainMenuPanel", o->AddComponent<TestPanel>());
        // The first frame lasts 0.25 s, so the first press does not fall at time zero.
        fresh.SetClock(std::make_unique<engine::FixedClock>(0.25));
        fresh.Step();
        panels->Open("MainMenuPanel");
        Nav::HandleEscapeButton();  // the first press never quits
        EXPECT_FALSE(fresh.QuitRequested());
        fresh.SetClock(std::make_unique<engine::FixedClock>(c.gap));
        fresh.Step();
        Nav::HandleEscapeButton();
        EXPECT_EQ(fresh.QuitRequested(), c.quits);
    }
}

TEST_F(NavTest, APressAfterALateOneStartsTheWindowAgain) {
    panels->Open("MainMenuPanel");
    Nav::HandleEscapeButton();
    Wait(1.5);
    // This press comes 1.5 s after the first and is too late to quit, but it counts as a new first
    // press, so the one 0.5 s later quits.
    Nav::HandleEscapeButton();
    Wait(0.5);
    Nav::HandleEscapeButton();
    EXPECT_TRUE(world.QuitRequested());
}

TEST_F(NavTest, BackClosesAPopupWithACloseButtonAndSwitchesToTheMenuInTheSamePress) {
    panels->Open("InGamePanel");
    popups->Open("TestPopup", NavigationType::Stack);
    // Discards the events of the two openings, so the next trace holds just what the back press
    // caused.
    TakeTrace();
    Nav::HandleEscapeButton();
    // The popup has only begun to close when the panel has already closed: one press starts both
    // and does not wait for the popup's animation.
    EXPECT_EQ(TakeTrace(), (Trace{"popup.Closing:TestPopup", "panel.Closing:InGamePanel", "panel.Closed:InGamePanel"}));
    StepSeconds(0.25);
    EXPECT_EQ(panels->ActivePanelView(), menu);
    EXPECT_EQ(popups->ActiveView(), nullptr);
}

TEST_F(NavTest, BackLeavesAPopupWithoutACloseButtonAlone) {
    panels->Open("InGamePanel");
    // This popup has no close button, so back passes over it, yet still leaves the game panel
    // beneath.
    popups->Open("RewardPopup", NavigationType::Stack);
    TakeTrace();
    Nav::HandleEscapeButton();
    EXPECT_EQ(TakeTrace(), (Trace{"panel.Closing:InGamePanel", "panel.Closed:InGamePanel"}));
    EXPECT_EQ(popups->ActivePopupView(), withoutButton);
}

TEST_F(NavTest, BackWithNothingShownDoesNothing) {
    Nav::HandleEscapeButton();
    world.Step(3);
    EXPECT_TRUE(trace.empty());
    EXPECT_FALSE(world.QuitRequested());
}

// Nav remembers managers once found, so it must notice that one was destroyed, return null
// meanwhile, and search again later.
TEST_F(NavTest, AReplacedManagerIsFoundAgain) {
    EXPECT_EQ(Nav::Popup(), popups);
    popups->GetObject().Destroy();
    world.Step();
    EXPECT_EQ(Nav::Popup(), nullptr);
    auto* replacement = world.CreateObject("NewPopups")->AddComponent<PopupManager>();
    EXPECT_EQ(Nav::Popup(), replacement);
    // The other two managers are still found, so losing one does not disturb the rest.
    EXPECT_EQ(Nav::Panel(), panels);
    EXPECT_EQ(Nav::Overlay(), overlays);
}

}  // namespace
}  // namespace NavTests
