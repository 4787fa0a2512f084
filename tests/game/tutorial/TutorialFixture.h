/*
 * Builds the world the tutorial tests share: screen managers, a hand with two bubbles, a caption
 * and a started stat store. The constructor resets the static registries, starts the stats, then
 * creates the objects, and the destructor shuts the world down before resetting again. Tests act
 * through the static TutorialController, which reaches the hand through TutorialResources, and
 * read the outcome from the hand's position, its alpha and the bubbles. Time moves only when a
 * test steps the world.
 */
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerScript.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/core/CoroutineController.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/OverlayView.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/PopupView.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"
#include "game/tutorial/SortingOrderUtility.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialHandBehaviour.h"
#include "game/tutorial/TutorialResources.h"
#include "game/tutorial/TutorialTextBehaviour.h"
#include "game/tutorial/TutorialUtils.h"

namespace tutorial_test {

using Tavrin::Tutorial::TextPosition;
using Tavrin::Tutorial::TutorialController;
using Tavrin::Tutorial::TutorialHandBehaviour;
using Tavrin::Tutorial::TutorialResources;
using Tavrin::Tutorial::TutorialTextBehaviour;
using Tavrin::Tutorial::TutorialUtils;

// Adds nothing to PopupView and exists so that tests have a concrete popup type to attach from
// code.
class TestPopup : public KestrumNavigation::Models::PopupView {};

// Every static registry the tutorials touch, back to its start.
inline void ResetStatics() {
    // The fixtures call this before and after each test, so a test neither inherits state nor
    // passes it on. A new static registry used by the tutorials has to be added here, or its
    // contents carry over to the next test in the process.
    engine::detail::EventBase::ClearAll();
    KestrumCoroutine::CoroutineController::Reset();
    KestrumNavigation::Nav::Reset();
    Game::Scripts::Models::PlayerData::ResetForTests();
    TutorialController::Reset();
    TutorialUtils::Reset();
    Tavrin::Tutorial::SortingOrderUtility::ReleaseAll();
}

// A headless world with the popup and overlay managers, the shared hand (built in code, with a
// bubble at the top and one at the bottom), the free-standing caption, and a started stat store.
class TutorialFixture : public ::testing::Test {
protected:
    // The statics are reset before anything is built, because starting the stats and creating
    // components may fill those same registries.
    TutorialFixture() {
        ResetStatics();
        Plugins::QorvStats::PlayerStats::Initialize(Game::Scripts::Models::PlayerData::Stats);
        BuildNavigation();
        BuildHand();
    }
    ~TutorialFixture() override {
        // Components are torn down while the registries they use are still intact, and only then
        // is everything cleared.
        world.Shutdown();
        ResetStatics();
    }

    void BuildNavigation() {
        engine::Object* root = world.CreateObject("Screens");
        // Screens sort at 20 and the hand's canvas at 5, the same values as in the scene used by
        // StepSystemTest.
        root->AddComponent<engine::Canvas>()->SetSortingOrder(20);
        popups = world.CreateObject("Popups", root)->AddComponent<KestrumNavigation::PopupManager>();
        overlays = world.CreateObject("Overlays", root)->AddComponent<KestrumNavigation::OverlayManager>();
        engine::Object* p = world.CreateObject("TestPopup", &popups->GetObject());
        popup = p->AddComponent<TestPopup>();
        popup->ContentType = "TestPopup";
        // The popup and overlay objects are switched off before they are registered, so neither
        // shows until a test opens it.
        p->SetActive(false);
        popups->AddDefinition("TestPopup", popup);
        engine::Object* o = world.CreateObject("TestOverlay", &overlays->GetObject());
        overlay = o->AddComponent<KestrumNavigation::Models::OverlayView>();
        overlay->ContentType = "TestOverlay";
        o->SetActive(false);
        overlays->AddDefinition("TestOverlay", overlay);
    }

    // Builds a bubble as three nested objects: the bubble, its content and the label. The content
    // is switched off before the bubble receives its parts, so it starts hidden. Pass null for
    // labelOut when the label is not needed.
    TutorialTextBehaviour* MakeBubble(engine::Object* parent, const std::string& name, engine::Label** labelOut) {
        engine::Object* b = world.CreateObject(name, parent);
        engine::RectTransform::Ensure(*b);
        engine::Object* content = world.CreateObject(name + "Content", b);
        engine::Object* l = world.CreateObject(name + "Label", content);
        engine::Label* label = l->AddComponent<engine::Label>();
        content->SetActive(false);
        auto* bubble = b->AddComponent<TutorialTextBehaviour>();
        bubble->SetParts(label, content);
        if (labelOut) *labelOut = label;
        return bubble;
    }

    // The hand is nested as Hand, RotationPivot, Pivot, Center, with both images under Center. The
    // two poses sit beside Center under Pivot, and the bubbles hang from RotationPivot, outside
    // Pivot.
    void BuildHand() {
        engine::Object* canvasObject = world.CreateObject("TutorialCanvas");
        handCanvas = canvasObject->AddComponent<engine::Canvas>();
        handCanvas->SetSortingOrder(5);
        engine::Object* h = world.CreateObject("Hand", canvasObject);
        engine::Object* rotationPivot = world.CreateObject("RotationPivot", h);
        engine::Object* pivot = world.CreateObject("Pivot", rotationPivot);
        center = world.CreateObject("Center", pivot);
        handImage = world.CreateObject("HandImage", center)->AddComponent<engine::Image>();
        tapIcon = world.CreateObject("TapIcon", center)->AddComponent<engine::Image>();
        engine::Object* down = world.CreateObject("PressedPose", pivot);
        // The poses are offset from the centre's rest position. The point gesture test depends on
        // this, since it recognises the gesture by the centre leaving its rest position.
        down->GetTransform().SetLocalPosition({0, -20, 0});
        down->GetTransform().SetLocalEulerAngles({0, 0, 20});
        engine::Object* point = world.CreateObject("PointPose", pivot);
        point->GetTransform().SetLocalPosition({0, 30, 0});
        // Opaque as a scene may give them; the hand rests invisible all the same.
        handImage->SetColor({1, 0.87f, 0.75f, 1});
        tapIcon->SetColor({1, 1, 1, 0.8f});
        hand = h->AddComponent<TutorialHandBehaviour>();
        // The order of this list matters. Several parts share a type, so swapping two of them,
        // such as the pressed and pointing poses, would still compile.
        hand->SetParts({pivot, rotationPivot, center, tapIcon, handImage, down, point, handCanvas});
        topBubble = MakeBubble(rotationPivot, "TopBubble", &topLabel);
        downBubble = MakeBubble(rotationPivot, "DownBubble", nullptr);
        hand->SetBubble(TextPosition::Top, topBubble);
        hand->SetBubble(TextPosition::Down, downBubble);
        engine::Object* r = world.CreateObject("TutorialResources");
        resources = r->AddComponent<TutorialResources>();
        resources->SetHand(hand);
        // This caption hangs from the canvas and not from the hand, so it is separate from the
        // hand's own bubbles.
        caption = MakeBubble(canvasObject, "Caption", nullptr);
        resources->SetText(caption);
    }

    void Step(int frames = 1) { world.Step(frames); }
    // Steps until `seconds` of real time have passed.
    void StepSeconds(double seconds) {
        // The small margin absorbs rounding in the summed frame times. If 30 frames add up to a
        // hair under 0.5 s, the loop ends there and does not run one frame more. Real time is used
        // so that the wait also ends when the time scale is 0.
        const double until = world.GetTime().RealTime() + seconds - 1e-9;
        while (world.GetTime().RealTime() < until) world.Step();
    }
    double Now() const { return world.GetTime().RealTime(); }
    engine::Vec3 HandPosition() const { return hand->GetTransform().Position(); }
    // Zero means that the hand is hidden, its state at rest. The tap icon's alpha is not
    // considered.
    float HandAlpha() const { return handImage->GetColor().a; }

    // A drag on the screen, fed through the event system.
    void Drag(engine::Vec2 from = {300, 900}, engine::Vec2 to = {700, 900}) {
        engine::PointerScript script;
        script.Drag(0, from, to, 4);
        script.Run(world, 2);
    }

    std::string StoredProgress() { return store->GetString("TutorialSaveData"); }

    // Declared before the world, so the store and the log capture are destroyed after it.
    engine::ScopedPreferencesStore store;
    engine::ScopedLogCapture log;
    engine::World world;
    // The constructor sets all the pointers below, and the world owns what they point to. They are
    // not cleared when a test destroys such an object, so they must not be used after that.
    KestrumNavigation::PopupManager* popups = nullptr;
    KestrumNavigation::OverlayManager* overlays = nullptr;
    TestPopup* popup = nullptr;
    KestrumNavigation::Models::OverlayView* overlay = nullptr;
    engine::Canvas* handCanvas = nullptr;
    engine::Object* center = nullptr;
    engine::Image* handImage = nullptr;
    engine::Image* tapIcon = nullptr;
    TutorialHandBehaviour* hand = nullptr;
    TutorialTextBehaviour* topBubble = nullptr;
    TutorialTextBehaviour* downBubble = nullptr;
    engine::Label* topLabel = nullptr;
    TutorialTextBehaviour* caption = nullptr;
    TutorialResources* resources = nullptr;
};

}  // namespace tutorial_test
