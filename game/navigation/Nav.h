#pragma once

#include <limits>

#include "engine/core/Ref.h"
#include "game/navigation/QorvNavigation.h"

namespace KestrumNavigation {

class PanelManager;
class PopupManager;
class OverlayManager;

// The static entry point to the three navigation managers, and the back-button rule.
class Nav : public QorvNavigation {
public:
    // The cached manager while its object lives; otherwise the one found in the loaded scene
    // (cached), or null, and the next call searches again.
    static KestrumNavigation::PanelManager* Panel();
    static KestrumNavigation::PopupManager* Popup();
    static KestrumNavigation::OverlayManager* Overlay();

    // Closes a popup that has a close button, then: on the main-menu panel a second press
    // within one second of real time quits; on any other panel, switches to the main menu.
    static void HandleEscapeButton();

    // Forgets the cached managers and the last back press (a new world in tests).
    static void Reset();

    // Real seconds a second back press must come within to quit.
    static constexpr double kQuitWindowSeconds = 1.0;

private:
    // Real time of the last back press on the main menu that did not quit.
    static inline double _lastQuitRequested = -std::numeric_limits<double>::infinity();
    static inline engine::Ref<KestrumNavigation::PopupManager> _popup;
    static inline engine::Ref<KestrumNavigation::PanelManager> _panel;
    static inline engine::Ref<KestrumNavigation::OverlayManager> _overlay;
};

}  // namespace KestrumNavigation
