#include "game/runner/endgame/FinishLineTrigger.h"

#include <algorithm>
#include <cstdint>
#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/progression/UpgradeController.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

void FinishLineTrigger::OnVolumeEntered(engine::Collider& other) {
    if (other.CompareTag("Player")) OnTriggeredWithPlayer();
}

void FinishLineTrigger::OnTriggeredWithPlayer() {
    // One run is one win: the character leaving and touching the line again (or a second collider
    // of it) must not raise the tier and the creature level twice.
    if (_triggered) return;
    _triggered = true;

    // A failure to save is logged, but the run still ends with its win.
    engine::World::Guard(this, "FinishLineTrigger.SaveWin", [this] { SaveWin(); });
    Success.Raise();
}

void FinishLineTrigger::SaveWin() {
    if (UpgradeController* upgrades = UpgradeController::instance())
        upgrades->UpgradePlayerTier();
    else
        engine::Log::Warning(fmt::format("{0}: no upgrade controller; the player tier stays", ToString()));

    if (!Plugins::QorvStats::PlayerStats::IsInitialized()) {
        engine::Log::Warning(
            fmt::format("{0}: the stat store is not initialised; the final creature is not saved", ToString()));
        return;
    }
    auto& data = Game::Scripts::Models::PlayerData::Instance();
    data.SetHasCapturedFinalMonster(true);
    // Saturates rather than wrapping to a negative level.
    const std::int64_t level = static_cast<std::int64_t>(data.CapturedFinalMonsterLevel()) + kFinalMonsterLevelStep;
    data.SetCapturedFinalMonsterLevel(
        static_cast<int>(std::min<std::int64_t>(level, std::numeric_limits<int>::max())));
}
