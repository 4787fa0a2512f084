/*
 * Shows the level number and drives the tier progress bar from the static Started event. Open must
 * run before the level raises Started, or the panel misses it and the text stays unset. Started
 * then fills in the level text and enables the progress bar, whose events were registered in Open.
 */
#include "game/shell/InGamePanel.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/shell/GameContentTypes.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"

namespace Tavrin::Scripts::Views::Panels {

InGamePanel::InGamePanel() { ContentType = Tavrin::Scripts::Models::GameContentTypes::InGamePanel; }

void InGamePanel::Open(std::shared_ptr<KestrumNavigation::Models::PanelParams>) {
    // Opened twice without a close, it still hears each level start once.
    if (!LevelBehaviour::Started.Contains(&InGamePanel::LevelBehaviour_OnStarted, this))
        LevelBehaviour::Started.Add(&InGamePanel::LevelBehaviour_OnStarted, this);
    RegisterYearProgress();
    GetObject().SetActive(true);
    if (isUpgradeAvailable)
        if (engine::Object* container = _upgradeContainer.Get()) container->SetActive(true);
}

void InGamePanel::Close() {
    LevelBehaviour::Started.Remove(&InGamePanel::LevelBehaviour_OnStarted, this);
    UnregisterYearProgress();
    GetObject().SetActive(false);
}

void InGamePanel::OnDestroyed() {
    // Covers a panel destroyed while still open: Started is static and outlives it, so the handler
    // must not stay subscribed.
    LevelBehaviour::Started.Remove(&InGamePanel::LevelBehaviour_OnStarted, this);
    UnregisterYearProgress();
}

void InGamePanel::LevelBehaviour_OnStarted() {
    // Stays 1 if the guarded read throws, so the label still gets a valid number.
    int level = 1;
    engine::World::Guard(this, "reading the player level",
                         [&] { level = Game::Scripts::Models::PlayerData::Instance().PlayerLevel(); });
    if (engine::Label* text = _levelText.Get()) text->SetText(fmt::format("LEVEL {0}", level));
    EnableYearProgress();
}

void InGamePanel::RestartButtonOnClick() {
    if (auto* tweens = GetWorld().FindSystem<engine::TweenManager>()) tweens->KillAll(false);
    LevelRestarted.Raise(false);
}

}  // namespace Tavrin::Scripts::Views::Panels
