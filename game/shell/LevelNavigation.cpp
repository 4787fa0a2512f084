/*
 * Connects the level flow to the navigation's panel manager through one shared object, which
 * Current() creates on first use unless Install() has supplied another. The default looks the
 * manager up again on each call, and that same lookup hooks the manager's view-change event.
 * ActiveViewChanged therefore passes on panel changes only once one of the default's methods has
 * run.
 */
#include "game/shell/LevelNavigation.h"

#include <string>

#include "engine/core/Log.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/shell/GameContentTypes.h"
#include "game/shell/GameOverPanelParams.h"

namespace {
std::unique_ptr<LevelNavigation>& Slot() {
    static std::unique_ptr<LevelNavigation> slot;
    return slot;
}
using Tavrin::Scripts::Models::GameContentTypes;
}  // namespace

LevelNavigation& LevelNavigation::Current() {
    auto& slot = Slot();
    if (!slot) slot = std::make_unique<PanelManagerLevelNavigation>();
    return *slot;
}

// Replacing the object destroys the one before, along with its ActiveViewChanged event, so
// references from Current() must not be kept across this call. After a null, the next Current()
// builds the default.
void LevelNavigation::Install(std::unique_ptr<LevelNavigation> navigation) { Slot() = std::move(navigation); }

KestrumNavigation::PanelManager* PanelManagerLevelNavigation::Manager() {
    KestrumNavigation::PanelManager* manager = KestrumNavigation::Nav::Panel();
    // Comparing with the manager hooked last keeps repeated calls from subscribing again, while a
    // different manager gets its own subscription.
    if (manager && _bridged.Get() != manager) {
        _bridged = manager;
        _bridge = manager->ActiveViewChanged.Subscribe([this](const std::string&) { ActiveViewChanged.Raise(); });
    }
    return manager;
}

void PanelManagerLevelNavigation::ShowInGamePanel() {
    if (auto* manager = Manager(); manager && manager->HasDefinition(GameContentTypes::InGamePanel))
        manager->ChangePanel(GameContentTypes::InGamePanel);
}

bool PanelManagerLevelNavigation::IsInGamePanelActive() {
    auto* manager = Manager();
    if (!manager || !manager->HasDefinition(GameContentTypes::InGamePanel)) {
        if (!_warned)
            engine::Log::Warning("LevelNavigation: no panel manager defines \"InGamePanel\"; levels load without it");
        _warned = true;
        return true;
    }
    return manager->CompareActiveContentType(GameContentTypes::InGamePanel);
}

void PanelManagerLevelNavigation::ShowGameOverPanel(bool success, float earnedCoins) {
    auto* manager = Manager();
    if (!manager) {
        engine::Log::Error("LevelNavigation: no panel manager to open \"GameOverPanel\"");
        return;
    }
    manager->ChangePanel(std::make_shared<Tavrin::Scripts::Views::Panels::GameOverPanelParams>(success, earnedCoins));
}
