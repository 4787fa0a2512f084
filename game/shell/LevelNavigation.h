#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace KestrumNavigation {
class PanelManager;
}

// What the level flow needs of the screen navigation, in one place: switch to the in-game panel,
// know when it is the active view, and open the game-over screen. The default goes through the
// navigation's panel manager; tests install their own.
class LevelNavigation {
public:
    virtual ~LevelNavigation() = default;

    virtual void ShowInGamePanel() = 0;
    virtual bool IsInGamePanelActive() = 0;
    virtual void ShowGameOverPanel(bool success, float earnedCoins) = 0;

    // Raised whenever the active panel changes (before the new panel has opened).
    engine::Event<> ActiveViewChanged;

    static LevelNavigation& Current();
    // Null restores the default.
    static void Install(std::unique_ptr<LevelNavigation> navigation);
};

// Through Nav::Panel(). With no panel manager, or none that defines the in-game panel, there is
// no panel to wait for: the in-game panel counts as shown (with a warning once).
class PanelManagerLevelNavigation final : public LevelNavigation {
public:
    void ShowInGamePanel() override;
    bool IsInGamePanelActive() override;
    void ShowGameOverPanel(bool success, float earnedCoins) override;

private:
    // The panel manager, with its view changes passed on; null when there is none.
    KestrumNavigation::PanelManager* Manager();

    engine::Ref<KestrumNavigation::PanelManager> _bridged;
    engine::Subscription _bridge;
    bool _warned = false;
};
