/*
 * Opens the shipped leaderboard popup through the navigation and steps the world until it ends by
 * its close button, by itself or by a forced close. SetUp builds a popup manager with one popup
 * instance under the canvas, and Show queues that popup and waits until it is the active view. The
 * tests then follow the popup's events, the button's visibility and the standing held by the
 * PlayerData singleton, which carries over from one opening to the next within a test.
 */
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "engine/types/EngineTypes.h"
#include "engine/ui/Button.h"
#include "game/core/KrumLog.h"
#include "game/leaderboard/LeaderboardPopup.h"
#include "game/leaderboard/LeaderboardTypes.h"
#include "game/navigation/NavigationTypes.h"
#include "game/navigation/PopupManager.h"
#include "LeaderboardFixture.h"

namespace LeaderboardTests {
namespace {

using KestrumNavigation::Nav;
using KestrumNavigation::Models::NavigationType;
using Tavrin::Scripts::Views::Popups::LeaderboardPopup::LeaderboardPopup;

// The popup as the game ships it (its template under data/Resources), shown by the popup manager.
class LeaderboardPopupTest : public LeaderboardFixture {
protected:
    // A failed ASSERT in here makes gtest skip the test body, so the tests can use popups, popup
    // and closeButton without checking them again.
    void SetUp() override {
        // The navigation's warnings are logged only in debug mode; the tests look for them.
        KestrumLog::KrumLog::IsDebugModeOn = true;
        engine::RegisterEngineTypes();
        KestrumNavigation::RegisterNavigationTypes();
        RegisterLeaderboardTypes();
        engine::Object* root = world.CreateObject("Popups", canvas);
        root->AddComponent<engine::Canvas>()->SetSortingOrder(10);
        popups = root->AddComponent<KestrumNavigation::PopupManager>();
        auto tpl = engine::Resources::Load("LeaderboardPopup");
        // The last log entry is added to the failure text to show why loading failed; back() must
        // not be called on an empty list.
        ASSERT_NE(tpl, nullptr) << (log->Entries().empty() ? "" : log->Entries().back().text);
        engine::Object* o = engine::Instantiate(world, *tpl, root);
        ASSERT_NE(o, nullptr);
        popup = o->GetComponent<LeaderboardPopup>();
        ASSERT_NE(popup, nullptr);
        popups->AddDefinition("LeaderboardPopup", popup);
        closeButton = popup->CloseButtonOfTable();
        ASSERT_NE(closeButton, nullptr);
        // The token is stored in subs so that the count goes on after SetUp returns.
        subs.push_back(popups->AllPopupsClosed.Subscribe([this] { ++allClosed; }));
        world.Step();
    }
    // Registers the popup and steps until it shows.
    void Show() {
        Nav::Popup()->Register("LeaderboardPopup", NavigationType::Queue);
        // Opening may take several frames. The limit of 10 turns a popup that never shows into a
        // failure instead of an endless loop.
        for (int i = 0; i < 10 && popups->ActivePopupView() != popup; ++i) world.Step();
        ASSERT_EQ(popups->ActivePopupView(), popup);
    }
    // The flag is static and would leak into later tests. gtest runs TearDown even when an ASSERT
    // has ended SetUp or the test.
    void TearDown() override { KestrumLog::KrumLog::IsDebugModeOn = false; }
    double Now() const { return world.GetTime().RealTime(); }

    KestrumNavigation::PopupManager* popups = nullptr;
    LeaderboardPopup* popup = nullptr;
    engine::Button* closeButton = nullptr;
    int allClosed = 0;
    std::vector<engine::Subscription> subs;
};

// Both passes use the same popup and record. The first enters league 0 at rank 50, and with no
// climb pending the second finds and leaves it there.
TEST_F(LeaderboardPopupTest, OpensThroughNavFillsTheTableAndEndsByButtonOrByItself) {
    for (bool autoClose : {false, true}) {
        SCOPED_TRACE(autoClose ? "auto close" : "close button");
        popup->SetAutoClose(autoClose);
        // allClosed runs on across the passes, so each pass checks for one more than it started
        // with: 1, then 2.
        const int closedBefore = allClosed;
        Show();
        const double shownAt = Now();
        EXPECT_FALSE(closeButton->GetObject().ActiveSelf());
        auto* table = popup->Element();
        ASSERT_NE(table, nullptr);
        EXPECT_TRUE(table->HasLeague());
        EXPECT_EQ(PlayerData::Instance().LeaderboardLeagueIndex(), 0);
        EXPECT_EQ(table->CurrentLeagueData().LeagueName, "BRONZE");

        int opened = 0;
        // Subscribed only after Show, so this also requires Opened to come later than the frame in
        // which the popup becomes the active view.
        auto token = popup->Opened.Subscribe([&] { ++opened; });
        while (opened == 0 && Now() - shownAt < 1) world.Step();
        ASSERT_EQ(opened, 1);
        const double openedAt = Now();
        EXPECT_FALSE(closeButton->GetObject().ActiveSelf());

        // The climb of 0 takes 1.5 s; then the button shows or the popup closes itself.
        while (popup->IsShown() && !closeButton->GetObject().ActiveSelf() && Now() - openedAt < 3) world.Step();
        EXPECT_NEAR(Now() - openedAt, 1.5, 0.05);
        EXPECT_EQ(PlayerData::Instance().LeaderboardPosition(), 50);
        if (autoClose) {
            EXPECT_FALSE(closeButton->GetObject().ActiveSelf());
        } else {
            ASSERT_TRUE(closeButton->GetObject().ActiveSelf());
            closeButton->Press();
            // The press must take Close off OnClick at once, while the popup is still closing, so
            // that a second press cannot reach it.
            EXPECT_FALSE(closeButton->OnClick.Contains(&LeaderboardPopup::Close, popup));
        }
        for (int i = 0; i < 60 && popups->ActivePopupView(); ++i) world.Step();
        EXPECT_EQ(popups->ActivePopupView(), nullptr);
        EXPECT_FALSE(popup->GetObject().ActiveSelf());
        // The extra frames give a late or repeated AllPopupsClosed time to show up in the count.
        world.Step(3);
        EXPECT_EQ(allClosed, closedBefore + 1);
    }
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "ActiveView is NULL"));
}

TEST_F(LeaderboardPopupTest, ClosedDuringTheClimbStaysClosedWhenTheClimbEnds) {
    // With auto close on, the end of the climb would close the popup. That is the late call which
    // must do nothing after CloseNow.
    popup->SetAutoClose(true);
    PlayerData::Instance().SetLeaderboardLeagueIndex(0);
    PlayerData::Instance().SetLeaderboardPosition(30);
    popup->Element()->SetPendingClimb(4);
    Show();
    world.Step(40);  // opened, and the climb under way
    ASSERT_TRUE(popup->Element()->HasLeague());
    // The new rank, 30 - 4 = 26, is already stored while the climb is still being shown, so
    // closing early loses nothing.
    EXPECT_EQ(PlayerData::Instance().LeaderboardPosition(), 26);
    popups->CloseNow();
    EXPECT_EQ(popups->ActivePopupView(), nullptr);
    EXPECT_FALSE(closeButton->OnClick.Contains(&LeaderboardPopup::Close, popup));
    // Counted from after CloseNow, so only a closing caused by the end of the climb would be seen.
    int closings = 0;
    auto token = popup->Closing.Subscribe([&] { ++closings; });
    world.Step(240);
    EXPECT_EQ(closings, 0);
    EXPECT_FALSE(popup->GetObject().ActiveSelf());
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "ActiveView is NULL"));

    // The next opening starts from the saved standing.
    Show();
    EXPECT_EQ(popup->Element()->PlayerCurrentPosition(), 26);
}

}  // namespace
}  // namespace LeaderboardTests
