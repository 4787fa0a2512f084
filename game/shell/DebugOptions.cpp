/*
 * Fills the debug console with level, coin, creature and reset entries when the component is
 * created and takes them out when it is destroyed. The properties only edit this component's int
 * fields; the game changes when an action runs and reads them. The level actions look the
 * controller up at each press and give up with a warning when there is none, while the reset goes
 * through without one.
 */
#include "game/shell/DebugOptions.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/DebugConsole.h"
#include "game/shell/GameController.h"
#include "game/shell/LevelController.h"
#include "game/stats/PlayerData.h"

// The function-local static is built on first use, so a handler can be installed before any
// DebugOptions exists. All instances share it, and it outlives them.
DebugOptions::AddMonlingHandler& DebugOptions::MonlingHandler() {
    static AddMonlingHandler handler;
    return handler;
}

void DebugOptions::OnCreate() {
    auto& console = GetWorld().GetSystem<engine::DebugConsole>();
    // The last argument names the owner. The lambdas hold a raw this, so each entry needs it for
    // OnDestroyed to remove them together.
    console.AddIntProperty(
        "Level", "TargetLevelNo", [this] { return _targetLevelNo; }, [this](int v) { _targetLevelNo = v; }, 1, this);
    console.AddAction("Level", "LoadLevel", [this] { LoadLevel(); }, this);
    console.AddAction("Level", "LoadTestLevel", [this] { LoadTestLevel(); }, this);
    console.AddIntProperty(
        "Coin", "coinAmount", [this] { return _coinAmount; }, [this](int v) { _coinAmount = v; }, 10, this);
    console.AddAction("Coin", "AddCoin", [this] { AddCoin(); }, this);
    console.AddIntProperty(
        "Monling", "MonlingLevel", [this] { return _monlingLevel; }, [this](int v) { _monlingLevel = v; }, 1, this);
    console.AddIntProperty(
        "Monling", "MonlingIndexToRemove", [this] { return _indexToRemove; }, [this](int v) { _indexToRemove = v; },
        1, this);
    console.AddAction("Monling", "AddMonling", [this] { AddMonling(); }, this);
    console.AddAction("Utilities", "ResetSavedData", [this] { ResetSavedData(); }, this);
}

void DebugOptions::OnDestroyed() {
    if (auto* console = GetWorld().FindSystem<engine::DebugConsole>()) console->RemoveOwnedBy(this);
}

void DebugOptions::LoadLevel() {
    LevelController* levels = GetWorld().FindFirst<LevelController>();
    if (!levels) {
        engine::Log::Warning(ToString() + ": no LevelController in the scene; no level to load");
        return;
    }
    levels->Dispose();
    // The field starts at 0, so an untouched console loads level 1; 0 and -3 both become 1, while
    // 7 stays 7.
    levels->LoadLevel(std::max(1, _targetLevelNo));
}

void DebugOptions::LoadTestLevel() {
    LevelController* levels = GetWorld().FindFirst<LevelController>();
    if (!levels) {
        engine::Log::Warning(ToString() + ": no LevelController in the scene; no test level to load");
        return;
    }
    // Level 1 stands in when the guarded read doesn't get as far as assigning.
    int level = 1;
    engine::World::Guard(this, "reading the player level",
                         [&] { level = Game::Scripts::Models::PlayerData::Instance().PlayerLevel(); });
    levels->Dispose();
    levels->LoadLevelFromTemplate(std::max(1, level), _testLevel);
}

void DebugOptions::AddCoin() { Game::Scripts::Models::PlayerData::Instance().EarnCurrency(static_cast<float>(_coinAmount)); }

void DebugOptions::AddMonling() {
    const AddMonlingHandler& handler = MonlingHandler();
    if (!handler) {
        engine::Log::Warning(ToString() + ": no creature queue in this game yet; AddMonling does nothing");
        return;
    }
    // Both numbers go through unchecked and start at 0, so the handler has to cope with any int.
    handler(_monlingLevel, _indexToRemove);
}

void DebugOptions::ResetSavedData() {
    // The level goes first: what it writes back as it goes must not land on the fresh record.
    LevelController* levels = GetWorld().FindFirst<LevelController>();
    if (levels) levels->Dispose();
    // The store and the game agree at once: defaults in memory, the start-up's grants, the whole
    // record written over the wiped store in one commit, and level 1.
    Game::Scripts::Models::PlayerData::ResetToDefaults();
    // The grants look at flags in the record, so they run after the reset; earlier, flags already
    // set would skip them and the reset would wipe whatever they added.
    GameController::GrantFirstStart();
    // A failed commit doesn't stop the reset: level 1 still starts from the record in memory.
    if (!Plugins::QorvStats::PlayerStats::SaveAllStats())
        engine::Log::Error(ToString() + ": the erased record could not be committed yet; the next save tries again");
    if (levels) levels->LoadLevel(1);
    else engine::Log::Warning(ToString() + ": no LevelController in the scene; no level to load");
}
