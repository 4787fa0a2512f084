/*
 * Looks up the three managers in the current world on demand, keeps a reference to each, and turns
 * a back press into popup, panel and quit actions. The references and the time of the last back
 * press that did not quit are static, so every caller shares them until Reset().
 */
#include "game/navigation/Nav.h"

#include "engine/core/World.h"
#include "game/navigation/CommonContentTypes.h"
#include "game/navigation/OverlayManager.h"
#include "game/navigation/PanelManager.h"
#include "game/navigation/PopupManager.h"

namespace KestrumNavigation {

namespace {
template <class T>
T* Find(engine::Ref<T>& cache) {
    if (T* cached = cache.Get()) return cached;
    engine::World* world = engine::World::Current();
    T* found = world ? world->FindFirst<T>() : nullptr;
    cache = found;
    return found;
}
}  // namespace

KestrumNavigation::PanelManager* Nav::Panel() { return Find(_panel); }
KestrumNavigation::PopupManager* Nav::Popup() { return Find(_popup); }
KestrumNavigation::OverlayManager* Nav::Overlay() { return Find(_overlay); }

void Nav::Reset() {
    _lastQuitRequested = -std::numeric_limits<double>::infinity();
    _popup.Reset();
    _panel.Reset();
    _overlay.Reset();
}

void Nav::HandleEscapeButton() {
    if (KestrumNavigation::PopupManager* popups = Popup()) {
        const Models::PopupView* popup = popups->ActivePopupView();
        if (popup && popup->CloseButton) popups->Close();
    }
    // Closing a popup does not end the press: the same press goes on to the panel rule below.
    KestrumNavigation::PanelManager* panels = Panel();
    const Models::PanelView* panel = panels ? panels->ActivePanelView() : nullptr;
    if (!panel) return;
    if (panel->ContentType == Models::CommonContentTypes::MainMenuPanel) {
        engine::World* world = engine::World::Current();
        if (!world) return;
        // The engine's real-time clock: never set backwards, and stepped by tests. A clock that
        // reads earlier than the last press (a new world) starts the window again.
        const double now = world->GetTime().RealTime();
        // After Reset() the stored time is minus infinity, so elapsed is infinite and the first
        // press is only recorded. Presses at 10.0 and 10.6 quit; at 10.0 and 11.0 the second is
        // recorded as a new first press.
        const double elapsed = now - _lastQuitRequested;
        if (elapsed >= 0 && elapsed < kQuitWindowSeconds) world->Quit();
        else _lastQuitRequested = now;
        return;
    }
    panels->ChangePanel(Models::CommonContentTypes::MainMenuPanel);
}

}  // namespace KestrumNavigation
