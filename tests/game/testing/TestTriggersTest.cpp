/*
 * Drives trigger volumes through the physics: a test moves a tagged body into a volume, steps the
 * world and looks at what the panel manager, the popup manager or a signal did. The fixture clears
 * the static state, builds both managers with their screens and opens InGamePanel, so each test
 * begins in a run with the bodies parked away from the volumes. A requested screen may need
 * several frames to open, so tests poll for it with StepUntil or step on before they check that
 * nothing came.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Label.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"
#include "game/shell/GameOverPanel.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"
#include "game/testing/EndLevelTrigger.h"
#include "game/testing/OpenLeaderboardPopupTrigger.h"
#include "game/testing/OpenTestPopupTrigger.h"
#include "game/testing/SwerveTutorialTrigger.h"
#include "game/testing/TestPopup.h"

namespace {

using KestrumNavigation::Nav;
using KestrumNavigation::Models::PanelParams;
using KestrumNavigation::Models::PanelView;
using KestrumNavigation::Models::PopupView;
using Tavrin::Scripts::Views::Panels::GameOverPanel;
using namespace Tavrin::Testing::Scripts;

// Calls OnOpened straight from Open, so the panel counts as opened without waiting for anything.
class PlainPanel : public PanelView {
public:
    void Open(std::shared_ptr<PanelParams> params) override {
        PanelView::Open(std::move(params));
        OnOpened();
    }
};

// Stands in for the league table, which has its own tests.
class LeaguePopup : public PopupView {};

// The navigation managers with the in-game panel open, the game-over screen (plain layout), the
// two popups, and a tagged character that is moved into the volumes.
class TriggerTest : public ::testing::Test {
protected:
    // The coroutine, navigation and player data state is static and would carry over from an
    // earlier test, so it is cleared before any object exists. The stats are then bound to the
    // fresh player data before a screen is built on it.
    TriggerTest() {
        KestrumCoroutine::CoroutineController::Reset();
        Nav::Reset();
        Game::Scripts::Models::PlayerData::ResetForTests();
        Plugins::QorvStats::PlayerStats::Initialize(Game::Scripts::Models::PlayerData::Stats);

        engine::Object* canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        panels = world.CreateObject("Panels", canvas)->AddComponent<KestrumNavigation::PanelManager>();
        popups = world.CreateObject("Popups", canvas)->AddComponent<KestrumNavigation::PopupManager>();
        Screen<PlainPanel>(*panels, "InGamePanel");
        gameOver = Screen<GameOverPanel>(*panels, "GameOverPanel");
        engine::Object* group = world.CreateObject("Plain", &gameOver->GetObject());
        // Only this group is wired, so the amount and claim texts that the tests read come from
        // the layout without an ad.
        gameOver->GroupWithNoAd().GroupMainObject = group;
        gameOver->GroupWithNoAd().EarnedAmountText = Child<engine::Label>(group, "Earned");
        gameOver->GroupWithNoAd().ClaimButton = Child<engine::Button>(group, "Claim");
        gameOver->GroupWithNoAd().ClaimButtonText = Child<engine::Label>(group, "ClaimText");
        message = Child<engine::Label>(&gameOver->GetObject(), "Message");
        gameOver->SetLevelCompleteMessage(message);
        testPopup = Screen<Tavrin::Testing::TestPopup>(*popups, "TestPopup");
        league = Screen<LeaguePopup>(*popups, "LeaderboardPopup");

        player = world.CreateObject("Character");
        player->SetTag("Player");
        // Both bodies carry a collider, so when a trigger ignores the stranger it is because of
        // who entered, not because physics had nothing to report.
        player->AddComponent<engine::BoxCollider>();
        stranger = world.CreateObject("Enemy");
        stranger->SetTag("Enemy");
        stranger->AddComponent<engine::BoxCollider>();
        // Parked before the first step, since new objects would otherwise sit at the origin, where
        // the tests put their first volume.
        Park();
        tokens.push_back(LevelBehaviour::Completed.Subscribe([this](bool) { ++completed; }));
        world.Step();
        panels->Open("InGamePanel");
    }
    // The subscriptions go first because their lambda writes to this fixture. The world is still
    // alive during the resets, as members are destroyed only after this body has run.
    ~TriggerTest() override {
        tokens.clear();
        KestrumCoroutine::CoroutineController::Reset();
        Nav::Reset();
        Game::Scripts::Models::PlayerData::ResetForTests();
    }

    // Builds a hidden screen under its manager. The one string serves as object name, content type
    // and definition key, so tests can open and compare screens by that name.
    template <class T>
    T* Screen(KestrumNavigation::Models::ContentManagerBase& manager, const std::string& type) {
        engine::Object* o = world.CreateObject(type, &manager.GetObject());
        T* screen = o->AddComponent<T>();
        screen->ContentType = type;
        o->SetActive(false);
        manager.AddDefinition(type, screen);
        return screen;
    }
    template <class T>
    T* Child(engine::Object* parent, const char* name) {
        return world.CreateObject(name, parent)->AddComponent<T>();
    }
    // Builds a trigger volume on the z axis. Tests that need several place them 10 apart, so a
    // body moved into one does not enter its neighbour as well.
    template <class T>
    T* Volume(float z) {
        engine::Object* o = world.CreateObject("Volume");
        o->GetTransform().SetPosition({0, 0, z});
        o->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
        return o->AddComponent<T>();
    }
    // Moves both bodies to negative z, clear of the volumes at 0 and above and 100 apart from each
    // other. Physics learns of the exit only in a later step, so a second entry into the same
    // volume takes a park, a step and another run.
    void Park() {
        player->GetTransform().SetPosition({0, 0, -100});
        stranger->GetTransform().SetPosition({0, 0, -200});
    }
    // Moves the object into the volume and steps the frame whose physics reports the entry.
    void RunInto(engine::Object* who, const engine::Component& volume) {
        who->GetTransform().SetPosition(volume.GetTransform().Position());
        world.Step();
    }
    // Tests the condition before each step, so one that already holds costs no frame, and once
    // more after the last step. With the default limit that is up to 121 checks over 120 steps.
    template <class F>
    bool StepUntil(F condition, int limit = 120) {
        for (int i = 0; i < limit; ++i) {
            if (condition()) return true;
            world.Step();
        }
        return condition();
    }
    std::string Text(const engine::Ref<engine::Label>& label) { return label ? label->Text() : "<none>"; }

    // The store and the log capture are declared before the world and so destroyed after it, which
    // keeps them in place while components shut down.
    std::unique_ptr<engine::ScopedPreferencesStore> store = std::make_unique<engine::ScopedPreferencesStore>();
    engine::ScopedLogCapture log;
    engine::World world;
    KestrumNavigation::PanelManager* panels = nullptr;
    KestrumNavigation::PopupManager* popups = nullptr;
    GameOverPanel* gameOver = nullptr;
    engine::Label* message = nullptr;
    Tavrin::Testing::TestPopup* testPopup = nullptr;
    LeaguePopup* league = nullptr;
    engine::Object* player = nullptr;
    engine::Object* stranger = nullptr;
    // Counts raises of LevelBehaviour::Completed. It must stay 0 when a trigger merely shows the
    // game-over screen.
    int completed = 0;
    std::vector<engine::Subscription> tokens;
};

TEST_F(TriggerTest, EndLevelTriggerOpensTheGameOverScreenWithEightyWithoutCompletingTheLevel) {
    struct Case {
        bool success;
        std::string message;
        std::string claim;
    };
    for (const Case& c : {Case{true, "LEVEL 1\nCOMPLETED!", "CLAIM"}, Case{false, "LEVEL\nCOMPLETED!", "Continue"}}) {
        SCOPED_TRACE(c.success);
        // The volume of the first case stays in the world, so the second one goes to z 10, where
        // the character enters it alone.
        auto* trigger = Volume<EndLevelTrigger>(c.success ? 0.0f : 10.0f);
        trigger->SetIsSuccess(c.success);
        RunInto(player, *trigger);
        // Waits for both facts, as the manager may name the screen active in another frame than
        // the one that switches its object on.
        ASSERT_TRUE(StepUntil([&] { return panels->ActivePanelView() == gameOver && gameOver->GetObject().ActiveSelf(); }));
        ASSERT_TRUE(gameOver->GameOverParams());
        EXPECT_EQ(gameOver->GameOverParams()->IsSuccess(), c.success);
        EXPECT_FLOAT_EQ(gameOver->GameOverParams()->EarnedCoin(), 80.0f);
        EXPECT_EQ(Text(gameOver->GroupWithNoAd().EarnedAmountText), "+80");
        EXPECT_EQ(Text(gameOver->GroupWithNoAd().ClaimButtonText), c.claim);
        EXPECT_EQ(message->Text(), c.message);
        EXPECT_EQ(completed, 0);
        // Back to the run for the next case.
        Park();
        // The game-over screen has to leave first: a screen already shown is not opened again, so
        // the second case could otherwise be checked against the parameters of the first.
        panels->ChangePanel("InGamePanel");
        ASSERT_TRUE(StepUntil([&] { return panels->CompareActiveContentType("InGamePanel"); }));
    }
}

TEST_F(TriggerTest, EnteringTheEndLevelTriggerAgainAsksForTheSameScreenAgain) {
    auto* trigger = Volume<EndLevelTrigger>(0);
    int openings = 0;
    // Subscribed before the first entry so that it covers both; the comparison adds 1 for this
    // panel and 0 for others.
    tokens.push_back(panels->Opening.Subscribe([&](const std::string& type) { openings += type == "GameOverPanel"; }));
    RunInto(player, *trigger);
    ASSERT_TRUE(StepUntil([&] { return panels->ActivePanelView() == gameOver; }));
    Park();
    // Without this step physics would never see the character outside, and the second run would
    // not count as a new entry.
    world.Step();
    RunInto(player, *trigger);
    // Thirty frames give an unwanted second opening time to show itself.
    world.Step(30);
    // The panel manager keeps a screen that is already shown.
    EXPECT_EQ(panels->ActivePanelView(), gameOver);
    EXPECT_EQ(openings, 1);
    EXPECT_FLOAT_EQ(gameOver->GameOverParams()->EarnedCoin(), 80.0f);
}

TEST_F(TriggerTest, PopupTriggersStackTheirPopupAndItOpens) {
    struct Case {
        const char* type;
        PopupView* popup;
        engine::Component* trigger;
    };
    const Case cases[] = {{"TestPopup", testPopup, Volume<OpenTestPopupTrigger>(0)},
                          {"LeaderboardPopup", league, Volume<OpenLeaderboardPopupTrigger>(10)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        RunInto(player, *c.trigger);
        ASSERT_TRUE(StepUntil([&] { return popups->ActivePopupView() == c.popup; }));
        EXPECT_TRUE(c.popup->GetObject().ActiveSelf());
        // Empties the stack, so the next case finds its popup active by its own request and not on
        // top of this one.
        popups->CloseNow();
        Park();
        world.Step();
    }
}

TEST_F(TriggerTest, PopupRequestsGoToTheFrontOfTheWaitList) {
    // Holding popups back keeps the requests in the wait list, where they can be inspected. A
    // queued request is already waiting, so the trigger's own must be the one that PeekStack
    // returns.
    popups->ShouldOpenPopup = false;
    popups->Register("LeaderboardPopup", KestrumNavigation::Models::NavigationType::Queue);
    RunInto(player, *Volume<OpenTestPopupTrigger>(0));
    ASSERT_FALSE(popups->IsQueueStackEmpty());
    EXPECT_EQ(popups->WaitList().PeekStack()->Params->ContentType(), "TestPopup");
}

TEST_F(TriggerTest, SwerveTriggerRaisesItsSignal) {
    int raised = 0;
    // The token must live until the check, since dropping it ends the subscription.
    auto token = SwerveTutorialTrigger::SwerveTutorialTriggered.Subscribe([&] { ++raised; });
    RunInto(player, *Volume<SwerveTutorialTrigger>(0));
    EXPECT_EQ(raised, 1);
}

TEST_F(TriggerTest, OnlyThePlayerSetsTheTriggersOff) {
    int raised = 0;
    auto token = SwerveTutorialTrigger::SwerveTutorialTriggered.Subscribe([&] { ++raised; });
    std::vector<engine::Component*> volumes = {Volume<EndLevelTrigger>(0), Volume<OpenTestPopupTrigger>(10),
                                               Volume<OpenLeaderboardPopupTrigger>(20), Volume<SwerveTutorialTrigger>(30)};
    for (engine::Component* v : volumes) RunInto(stranger, *v);
    // A request that slipped through might need some frames to open a screen, so checking straight
    // after the entries would prove little.
    world.Step(30);
    EXPECT_EQ(raised, 0);
    EXPECT_TRUE(panels->CompareActiveContentType("InGamePanel"));
    EXPECT_TRUE(popups->IsQueueStackEmpty());
    EXPECT_EQ(popups->ActivePopupView(), nullptr);
}

TEST_F(TriggerTest, TriggersWithoutNavigationWarnAndGoOn) {
    Nav::Reset();
    panels->GetObject().Destroy();
    popups->GetObject().Destroy();
    // The step lets the destruction take effect before a volume is entered.
    world.Step();
    RunInto(player, *Volume<EndLevelTrigger>(0));
    // The second trigger also shows that the first one's failure did not stop the frame loop. The
    // character goes straight from z 0 to z 10, which is an entry into another volume.
    RunInto(player, *Volume<OpenTestPopupTrigger>(10));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no panel manager"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no popup manager"));
}

}  // namespace
