/*
 * Builds one record per completed level from the game's events. _current is a draft: a level start
 * resets it, the start of the run fills in tiers and purchases, tier changes raise its highest
 * tier, and completion adds the outcome and appends a copy to _played. A level that never
 * completes leaves no record, since the next start overwrites the draft.
 */
#include "app/headless/RunReport.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/progression/ExperienceFeature.h"
#include "game/progression/FeatureController.h"
#include "game/progression/UpgradeController.h"
#include "game/runner/character/PlayerController.h"
#include "game/shell/InLevelController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace app {

RunReport::RunReport(engine::World& world) : _world(&world) {
    _subscriptions.push_back(LevelBehaviour::Started.Subscribe([this] {
        ++_levelsStarted;
        _current = PlayedLevel();
        _running = false;
        // Without the stat store the level stays 0, and the template is looked up for 0.
        if (Plugins::QorvStats::PlayerStats::IsInitialized())
            _current.level = Game::Scripts::Models::PlayerData::Instance().PlayerLevel();
        if (const LevelController* levels = _world->FindFirst<LevelController>()) {
            const std::string path = levels->GetLevelPath(_current.level);
            // Keeps what follows the last slash: "a/b/Level_3" gives "Level_3". With no slash,
            // npos + 1 wraps to 0 and the whole path is kept.
            _current.levelTemplate = path.substr(path.find_last_of('/') + 1);
        }
    }));
    _subscriptions.push_back(InLevelController::RunningState.Subscribe([this] {
        _running = true;
        _current.startTier = _current.highestTier = CurrentTier();
        // A running total, not a count per level: three purchases before the first run and two
        // more before the second give 3, then 5.
        _current.upgradesBought = _upgradesBought;
    }));
    _subscriptions.push_back(ExperienceFeature::TierChanged.Subscribe([this] {
        // A later drop does not lower the result: tiers 2, 4, 3 leave 4.
        if (_running) _current.highestTier = std::max(_current.highestTier, CurrentTier());
    }));
    // The tier counts until the run is over, not until the end-of-run screen is left.
    _subscriptions.push_back(PlayerController::Failed.Subscribe([this] { _running = false; }));
    _subscriptions.push_back(PlayerController::Success.Subscribe([this] { _running = false; }));
    _subscriptions.push_back(LevelBehaviour::Completed.Subscribe([this](bool success) {
        _current.won = success;
        _played.push_back(_current);
        _running = false;
    }));
    _subscriptions.push_back(UpgradeController::IncomeUpgraded.Subscribe([this](float) { Bought(); }));
    _subscriptions.push_back(UpgradeController::ExperienceUpgraded.Subscribe([this](float) { Bought(); }));
    _subscriptions.push_back(UpgradeController::VimbleUpgraded.Subscribe([this](float) { Bought(); }));
    _subscriptions.push_back(UpgradeController::AttackSpeedUpgraded.Subscribe([this](float) { Bought(); }));
}

// Gives 0 when the controller is absent or not yet initialized.
int RunReport::CurrentTier() const {
    const FeatureController* features = _world->FindFirst<FeatureController>();
    return features && features->IsInitialized() ? features->ExperienceFeature()->Tier() : 0;
}

}  // namespace app
