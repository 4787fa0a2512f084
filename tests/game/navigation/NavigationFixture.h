/*
 * Provides the shared world, test screens and event trace for the navigation tests. The fixture
 * builds one canvas with a panel, a popup and an overlay manager below it and subscribes to their
 * events before a test adds screens, so each event lands in one common list in the order it
 * happened. Tests add screens with AddScreen(), act on the managers, move time on with the
 * stepping helpers and compare what TakeTrace() returns. Nav and the coroutine controller hold
 * static state, which is reset both before and after each test.
 */
#pragma once

#include <gtest/gtest.h>

#include <any>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/core/CoroutineController.h"
#include "game/core/KrumLog.h"
#include "game/navigation/IPanelAnimationsHandler.h"
#include "game/navigation/Nav.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/OverlayView.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PanelView.h"
#include "game/navigation/PopupManager.h"
#include "game/navigation/PopupView.h"

namespace NavTests {

using KestrumNavigation::Nav;
using KestrumNavigation::OverlayManager;
using KestrumNavigation::PanelManager;
using KestrumNavigation::PopupManager;
using KestrumNavigation::Models::ContentBase;
using KestrumNavigation::Models::ContentManagerBase;
using KestrumNavigation::Models::NavigationType;
using KestrumNavigation::Models::OverlayParams;
using KestrumNavigation::Models::OverlayView;
using KestrumNavigation::Models::PanelParams;
using KestrumNavigation::Models::PanelView;
using KestrumNavigation::Models::PopupParams;
using KestrumNavigation::Models::PopupView;

// A panel that reports its opening at once, as the game's panels do when they have no intro.
class TestPanel : public PanelView {
public:
    void Open(std::shared_ptr<PanelParams> params) override {
        PanelView::Open(std::move(params));
        // Called after the base has handled the opening, so that the opened event cannot come
        // ahead of the opening one.
        OnOpened();
    }
};

// A panel that holds popups and overlays back until its animations are over.
class AnimatedPanel : public TestPanel, public KestrumNavigation::Models::IPanelAnimationsHandler {
public:
    // Set by the test itself; until then the panel reports its animations as still running.
    bool finished = false;
    bool IsAnimationsFinished() const override { return finished; }
};

class TestPopup : public PopupView {
public:
    // The arguments of each restore in call order, so a test can check both how often and with
    // what a popup was restored.
    std::vector<std::any> restoredWith;
    void Restore(const std::any& args) override {
        restoredWith.push_back(args);
        PopupView::Restore(args);
    }
};

// A popup of another class than TestPopup, for cases where the concrete type matters.
class OtherPopup : public PopupView {};

// A headless world with the three managers under one canvas, screens added per test, and an
// ordered trace of the managers' events.
class NavFixture : public ::testing::Test {
protected:
    NavFixture() {
        KestrumLog::KrumLog::IsDebugModeOn = true;
        KestrumCoroutine::CoroutineController::Reset();
        // Must come before the managers are created, so that Nav does not hold on to those of an
        // earlier test's world.
        Nav::Reset();
        canvas = world.CreateObject("Canvas");
        canvas->AddComponent<engine::Canvas>();
        engine::Object* panelRoot = world.CreateObject("Panels", canvas);
        panels = panelRoot->AddComponent<PanelManager>();
        engine::Object* popupRoot = world.CreateObject("Popups", canvas);
        auto* popupCanvas = popupRoot->AddComponent<engine::Canvas>();
        // The popups have a canvas of their own with order 10, which gives sorting orders a known
        // starting value.
        popupCanvas->SetSortingOrder(10);
        popups = popupRoot->AddComponent<PopupManager>();
        engine::Object* overlayRoot = world.CreateObject("Overlays", canvas);
        overlays = overlayRoot->AddComponent<OverlayManager>();
        Follow(*panels, "panel");
        Follow(*popups, "popup");
        Follow(*overlays, "overlay");
        // These events carry no content type, so their trace entries have no part after a colon,
        // unlike those added by Follow().
        subs.push_back(popups->IncomingPopupScreen.Subscribe([this] { trace.push_back("popup.Incoming"); }));
        subs.push_back(popups->AllPopupsClosed.Subscribe([this] { trace.push_back("popup.AllClosed"); }));
        subs.push_back(overlays->AllOverlaysClosed.Subscribe([this] { trace.push_back("overlay.AllClosed"); }));
    }
    ~NavFixture() override {
        // The handlers write to the trace of this object, so they are detached first, before the
        // resets and the end of the world could raise more events.
        subs.clear();
        KestrumCoroutine::CoroutineController::Reset();
        Nav::Reset();
    }

    template <class T>
    T* AddScreen(ContentManagerBase& manager, const std::string& contentType) {
        // The screen becomes a child of its manager's object and takes its content type as object
        // name too.
        engine::Object* o = world.CreateObject(contentType, &manager.GetObject());
        T* screen = o->AddComponent<T>();
        screen->ContentType = contentType;
        // Screens start hidden, so a test that finds one active knows that it was opened.
        o->SetActive(false);
        manager.AddDefinition(contentType, screen);
        return screen;
    }
    // A close button (with one element shown beside it) on a popup or overlay.
    template <class T>
    engine::Button* AddCloseButton(T& screen) {
        engine::Object* b = world.CreateObject("Close", &screen.GetObject());
        engine::Object* e = world.CreateObject("CloseLabel", &screen.GetObject());
        // The button and its label are both children of the screen; the screen shows and hides
        // them together.
        screen.CloseButton = b->AddComponent<engine::Button>();
        screen.SetCloseButtonElements({engine::Ref<engine::Object>(e)});
        return screen.CloseButton.Get();
    }

    // Records an entry such as "popup.Closing:TestPopup", made of the given name, the event and
    // the content type.
    void Follow(ContentManagerBase& m, const std::string& name) {
        auto add = [&](engine::Event<const std::string&>& ev, const char* what) {
            // The name and the event word are captured by value, because the handler runs long
            // after this call and its helper lambda have ended.
            subs.push_back(ev.Subscribe([this, name, what](const std::string& type) {
                trace.push_back(name + "." + what + ":" + type);
            }));
        };
        add(m.Opening, "Opening");
        add(m.ActiveViewChanged, "Changed");
        add(m.Opened, "Opened");
        add(m.Closing, "Closing");
        add(m.Closed, "Closed");
    }
    // Records a screen's own events too.
    void FollowScreen(ContentBase& s, const std::string& name) {
        subs.push_back(s.Opening.Subscribe([this, name] { trace.push_back(name + ".opening"); }));
        subs.push_back(s.Opened.Subscribe([this, name] { trace.push_back(name + ".opened"); }));
        subs.push_back(s.Closing.Subscribe([this, name] { trace.push_back(name + ".closing"); }));
        // The closed event carries a result, written as 1 or 0, so "p.closed:0" stands for a close
        // that reported false.
        subs.push_back(s.Closed.Subscribe([this, name](bool ok) { trace.push_back(name + ".closed:" + (ok ? "1" : "0")); }));
    }

    // Steps until `seconds` of real time have passed.
    void StepSeconds(double seconds) {
        // The small allowance keeps a rounding error in the summed frame times from costing an
        // extra frame.
        const double until = world.GetTime().RealTime() + seconds - 1e-9;
        while (world.GetTime().RealTime() < until) world.Step();
    }
    // Steps until the condition holds; the number of frames it took, or -1 after `limit`.
    template <class F>
    int StepUntil(F condition, int limit = 600) {
        // The condition is tested before each step, so 0 means it held already; with a limit of
        // 600 it is tested up to 601 times.
        for (int i = 0; i <= limit; ++i) {
            if (condition()) return i;
            world.Step();
        }
        return -1;
    }
    std::vector<std::string> TakeTrace() {
        std::vector<std::string> out;
        // The swap empties the trace, so the next call returns only what was recorded since this
        // one.
        out.swap(trace);
        return out;
    }
    bool Warned(const std::string& fragment) { return log->Contains(engine::LogLevel::Warning, fragment); }

    // Declared ahead of the world, so it is built first and destroyed last, and captures messages
    // from the world's whole life.
    engine::ScopedLogCapture log;
    engine::World world;
    engine::Object* canvas = nullptr;
    PanelManager* panels = nullptr;
    PopupManager* popups = nullptr;
    OverlayManager* overlays = nullptr;
    std::vector<std::string> trace;
    // Keeps the subscriptions alive for the length of the test.
    std::vector<engine::Subscription> subs;
};

using Trace = std::vector<std::string>;

}  // namespace NavTests
