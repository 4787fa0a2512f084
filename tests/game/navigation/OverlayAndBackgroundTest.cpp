/*
 * Tests the overlay manager's queueing rules and the dimmed background that follows popups and
 * overlays. The overlay half distinguishes Register(), which lets a request wait its turn, from
 * Open(), which shows the overlay at once or refuses. The background half sets up a single image
 * that is moved under the popup or overlay root, takes its alpha and touch setting from the
 * showing popup, and temporarily adopts listed scene objects. Most of that follows from manager
 * events, so the tests trigger openings and closings and then inspect parents and sibling
 * positions.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/ui/RawImage.h"
#include "game/navigation/BlackenManager.h"
#include "NavigationFixture.h"

namespace NavTests {
namespace {

using KestrumNavigation::BlackenManager;

class OverlayManagerTest : public NavFixture {
protected:
    void SetUp() override {
        loading = AddScreen<OverlayView>(*overlays, "LoadingOverlay");
        offline = AddScreen<OverlayView>(*overlays, "NoInternetOverlay");
        // One frame passes so the new screens are set up before the first request arrives.
        world.Step();
    }
    OverlayView* loading = nullptr;
    OverlayView* offline = nullptr;
};

TEST_F(OverlayManagerTest, QueueOpensOneAfterAnotherAndReportsAllClosedOnce) {
    overlays->Register("LoadingOverlay", NavigationType::Queue);
    world.Step();
    // Registering does not open at once; the next frame does. The opened event is still missing
    // because the scale-in has just begun at 0.3.
    EXPECT_EQ(TakeTrace(), (Trace{"overlay.Opening:LoadingOverlay", "overlay.Changed:LoadingOverlay"}));
    EXPECT_FLOAT_EQ(loading->GetTransform().LocalScale().x, 0.3f);
    StepSeconds(0.35);
    EXPECT_EQ(TakeTrace(), (Trace{"overlay.Opened:LoadingOverlay"}));

    overlays->Register("NoInternetOverlay", NavigationType::Queue);
    world.Step(5);
    // A queued request waits as long as another overlay is showing, however many frames go by.
    EXPECT_EQ(overlays->ActiveOverlayView(), loading);
    overlays->Close();
    EXPECT_EQ(StepUntil([&] { return overlays->ActiveOverlayView() == offline; }), 15);  // 0.2 s out, a step, a frame
    EXPECT_EQ(overlays->PreviousOverlayView.Get(), loading);
    overlays->Close();
    // Leaves time for the second overlay to close as well and for the all-closed event, which must
    // come once for both and not once each.
    StepSeconds(0.5);
    Trace all = TakeTrace();
    EXPECT_EQ(std::count(all.begin(), all.end(), "overlay.AllClosed"), 1);
}

TEST_F(OverlayManagerTest, BlacklistedRequestGoesToTheFrontAndOpensAfterTheActiveOneCloses) {
    // Lists the content that may not open over the loading overlay; a listed request is kept for
    // later rather than refused.
    overlays->OverlayBlackList().Add("LoadingOverlay", OverlayManager::ListContainer({"NoInternetOverlay"}));
    overlays->Open("LoadingOverlay");
    auto request = std::make_shared<OverlayParams>("NoInternetOverlay");
    overlays->Register(request);
    // Registering changes the request itself: it is marked as Stack, which places it ahead of
    // queued entries.
    EXPECT_EQ(request->NavigationType(), NavigationType::Stack);
    // Thirty frames are about half a second, ample for the request to open if the blacklist did
    // not hold it back.
    world.Step(30);
    EXPECT_EQ(overlays->ActiveOverlayView(), loading);
    overlays->Close();
    // Covers the closing animation of 0.2 s and the frames until the waiting request is taken up.
    StepSeconds(0.4);
    EXPECT_EQ(overlays->ActiveOverlayView(), offline);
}

TEST_F(OverlayManagerTest, DirectOpenWhileOneIsActiveIsRefusedInBothForms) {
    overlays->Open("LoadingOverlay");
    EXPECT_EQ(overlays->Open("NoInternetOverlay"), nullptr);
    EXPECT_TRUE(Warned("Can NOT open NoInternetOverlay overlay because LoadingOverlay is ALREADY active!"));
    // Cleared so that the second check cannot be met by the warning the first call left behind.
    log->Clear();
    EXPECT_EQ(overlays->Open(std::make_shared<OverlayParams>("NoInternetOverlay")), nullptr);
    EXPECT_TRUE(Warned("Can NOT open NoInternetOverlay overlay because LoadingOverlay is ALREADY active!"));
    EXPECT_EQ(overlays->ActiveOverlayView(), loading);
    // Besides returning null, a refused opening must leave the screen itself hidden.
    EXPECT_FALSE(offline->GetObject().ActiveSelf());
}

TEST_F(OverlayManagerTest, UndefinedTypesAreRefusedAndLookUpsReturnNothing) {
    overlays->Register("Nowhere", NavigationType::Stack);
    EXPECT_TRUE(Warned("Can NOT register Nowhere"));
    // The unknown type must not be stored either, since an entry that can never open would block
    // those behind it.
    EXPECT_TRUE(overlays->IsQueueStackEmpty());
    EXPECT_EQ(overlays->GetOverlayView("Nowhere"), nullptr);
    // Restore information for an unknown type is still returned, but without parameters.
    EXPECT_EQ(OverlayManager::ViewInfo::CreateRestoreInfo(*overlays, "Nowhere", {}).Params, nullptr);
    overlays->CloseButtonClicked();
    EXPECT_TRUE(Warned("ActivePopupView is NULL!"));
    // After all the refusals a proper request must still open, which shows that none of them left
    // the manager stuck.
    overlays->Register("LoadingOverlay", NavigationType::Queue);
    world.Step();
    EXPECT_EQ(overlays->ActiveOverlayView(), loading);
}

TEST_F(OverlayManagerTest, NoDuplicateListDiscardsARequestForTheShowingOne) {
    // Types on this list may not be requested again while one is showing, so the second request is
    // dropped and not queued.
    overlays->NoDuplicateList().List = {"LoadingOverlay"};
    overlays->Open("LoadingOverlay");
    overlays->Register("LoadingOverlay", NavigationType::Queue);
    EXPECT_TRUE(Warned("Same content with type LoadingOverlay exists in queue. Discarding..."));
    EXPECT_TRUE(overlays->IsQueueStackEmpty());
}

// --- dimmed background -----------------------------------------------------------------------

class BlackenTest : public NavFixture {
protected:
    // Builds a scene with four popups and one overlay, a heads-up display with three children, and
    // the background hidden. The two lists make ClearPopup fully transparent and let touches
    // through for PassPopup; the others use the defaults.
    void SetUp() override {
        AddScreen<TestPanel>(*panels, "MainMenuPanel");
        for (const char* type : {"TestPopup", "ClearPopup", "PassPopup", "RewardPopup"})
            AddScreen<TestPopup>(*popups, type);
        AddScreen<OverlayView>(*overlays, "LoadingOverlay");
        popups->SetPopupsWithTransparentBackground({"ClearPopup"});
        popups->SetPopupsWithNoRaycastingBackground({"PassPopup"});

        engine::Object* hud = world.CreateObject("Hud", canvas);
        // Created first, so it stands ahead of the coins and gems and gives a reference point for
        // the order in which objects are put back.
        hudFirst = world.CreateObject("HudFirst", hud);
        coins = world.CreateObject("Coins", hud);
        gems = world.CreateObject("Gems", hud);
        background = world.CreateObject("Background", canvas);
        image = background->AddComponent<engine::RawImage>();
        // The starting alpha of 0.6 is the value used for popups without a transparent background.
        image->SetColor(engine::Color(0, 0, 0, 0.6f));
        background->SetActive(false);
        hudObject = hud;

        engine::Object* host = world.CreateObject("Blacken");
        host->SetActive(false);  // its fields are set before its creation hook runs
        blacken = host->AddComponent<BlackenManager>();
        // Both entries name RewardPopup, but gems is listed for the overlay as well, so the tests
        // can tell apart which entry was chosen.
        std::vector<BlackenManager::NonBlockedObjectInfo> lifted(2);
        lifted[0].Object = coins;
        lifted[0].ContentTypes = {"RewardPopup"};
        lifted[1].Object = gems;
        lifted[1].ContentTypes = {"RewardPopup", "LoadingOverlay"};
        blacken->Setup(&popups->GetObject(), &overlays->GetObject(), background, image, lifted);
        host->SetActive(true);
        // The managers and the background component run a frame before the first panel opens.
        world.Step();
        panels->Open("MainMenuPanel");
    }
    float Alpha() const { return image->GetColor().a; }
    engine::Object* Parent(engine::Object* o) const { return o->GetTransform().ParentObject(); }
    // Being the first sibling means being drawn behind the others under that root, so the
    // background dims the scene and not the popup itself.
    bool UnderFirst(engine::Object* root) const {
        return Parent(background) == root && background->GetTransform().SiblingIndex() == 0;
    }

    BlackenManager* blacken = nullptr;
    engine::Object* background = nullptr;
    engine::RawImage* image = nullptr;
    engine::Object* hudObject = nullptr;
    engine::Object* hudFirst = nullptr;
    engine::Object* coins = nullptr;
    engine::Object* gems = nullptr;
};

TEST_F(BlackenTest, FollowsPopupsWithTheirAlphaAndTouchSettingsAndHidesWhenAllHaveClosed) {
    // The alpha is remembered at setup, since the image's own value is overwritten with 0 for
    // transparent popups.
    EXPECT_FLOAT_EQ(blacken->InitialAlphaValue(), 0.6f);
    popups->Register("ClearPopup", NavigationType::Queue);
    popups->Register("PassPopup", NavigationType::Queue);
    popups->Register("TestPopup", NavigationType::Queue);
    // All three wait in the queue and the first one, the transparent popup, opens on this frame.
    world.Step();
    EXPECT_TRUE(background->ActiveSelf());
    EXPECT_TRUE(UnderFirst(&popups->GetObject()));
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    // Transparent does not mean open to touches: at alpha 0 the image still catches them.
    EXPECT_TRUE(image->RaycastTarget());

    popups->CloseNow();
    EXPECT_TRUE(background->ActiveSelf());  // another waits
    // The next popup opens some frames after the close, so the test waits for it instead of
    // counting frames.
    StepUntil([&] { return popups->ActivePopupView() != nullptr; });
    // Alpha and touch setting are taken anew from each popup: PassPopup brings back 0.6 and turns
    // touches off.
    EXPECT_FLOAT_EQ(Alpha(), 0.6f);
    EXPECT_FALSE(image->RaycastTarget());

    popups->CloseNow();
    StepUntil([&] { return popups->ActivePopupView() != nullptr; });
    // TestPopup is on neither list, so the setting left by the popup before it must be undone.
    EXPECT_TRUE(image->RaycastTarget());
    popups->CloseNow();
    // The background outlasts the last close for a moment, because it hides when all popups are
    // reported closed, which takes a few more frames.
    EXPECT_TRUE(background->ActiveSelf());
    world.Step(5);
    EXPECT_FALSE(background->ActiveSelf());
}

TEST_F(BlackenTest, StaysWithTheOverlayWhileAPopupOpensAndReturnsToThePopupWhenItCloses) {
    overlays->Open(std::make_shared<OverlayParams>("LoadingOverlay", false, true, false));
    EXPECT_TRUE(background->ActiveSelf());
    EXPECT_TRUE(UnderFirst(&overlays->GetObject()));
    popups->Register("ClearPopup", NavigationType::Queue);
    world.Step();
    ASSERT_NE(popups->ActivePopupView(), nullptr);
    // The popup's alpha is applied although the overlay still holds the background, so the look
    // and the parent are decided separately.
    EXPECT_FLOAT_EQ(Alpha(), 0.0f);
    EXPECT_TRUE(UnderFirst(&overlays->GetObject()));

    overlays->Close();
    EXPECT_TRUE(background->ActiveSelf());
    // A popup is still open, so closing the overlay hands the background over to it instead of
    // hiding it.
    EXPECT_TRUE(UnderFirst(&popups->GetObject()));
    popups->CloseNow();
    world.Step(5);
    EXPECT_FALSE(background->ActiveSelf());

    overlays->Open(std::make_shared<OverlayParams>("LoadingOverlay", false, true, false));
    overlays->Close();
    // With no popup left, the background goes away within the overlay's close call.
    EXPECT_FALSE(background->ActiveSelf());
}

TEST_F(BlackenTest, LiftsOnlyTheFirstListedObjectAndPutsItBackFirstUnderItsParent) {
    popups->Register("RewardPopup", NavigationType::Queue);
    world.Step();
    EXPECT_EQ(Parent(coins), background);
    // Gems is listed for this popup too but comes second, and a single object is lifted at a time.
    EXPECT_EQ(Parent(gems), hudObject);
    popups->CloseNow();
    // The object returns to its parent within the close call, without waiting for a frame.
    EXPECT_EQ(Parent(coins), hudObject);
    // Put back at the front, ahead of the parent's own first child.
    EXPECT_LT(coins->GetTransform().SiblingIndex(), hudFirst->GetTransform().SiblingIndex());

    // While an overlay shows, only what is listed for the overlay is lifted.
    overlays->Open(std::make_shared<OverlayParams>("LoadingOverlay", false, true, false));
    EXPECT_EQ(Parent(coins), hudObject);
    // The first entry does not name the overlay, so the search goes on to the second and lifts
    // gems.
    EXPECT_EQ(Parent(gems), background);
    overlays->Close();
    EXPECT_EQ(Parent(gems), hudObject);
}

TEST(BlackenAloneTest, MissingManagersAreReportedAndNothingBreaks) {
    KestrumLog::KrumLog::IsDebugModeOn = true;
    Nav::Reset();
    engine::ScopedLogCapture log;
    engine::World world;
    // No setup and no managers, so the component has neither roots nor an image to work with.
    auto* blacken = world.CreateObject("Blacken")->AddComponent<BlackenManager>();
    // The handlers are called directly, as the events would do, and before the first frame, when
    // nothing has been looked up yet.
    blacken->PopupOnOpening("TestPopup");
    blacken->OverlayOnClosed("LoadingOverlay");
    blacken->HandleElementElevation({});
    world.Step();
    // Each missing manager gets its own warning, so the log tells which one the scene lacks.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no PopupManager in the scene"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no OverlayManager in the scene"));
    EXPECT_EQ(Nav::Popup(), nullptr);
    EXPECT_EQ(Nav::Panel(), nullptr);
    // Must return without a crash even though there is no manager to ask.
    Nav::HandleEscapeButton();
}

}  // namespace
}  // namespace NavTests
