/*
 * Sends hits to the blocker and leaves the gate's coefficient alone; with no blocker, a hit is
 * logged and dropped.
 */
#include "game/runner/gates/DeactiveState.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/runner/gates/GateBlockerController.h"

void DeactiveState::Enter() { Entered.Raise(); }

void DeactiveState::TakeHit() {
    ::GateBlockerController* blocker = _gateData->GateBlockerController();
    if (!blocker) {
        engine::Log::Warning(fmt::format(
            "{0}: blocked but gateBlockerController is not set (or gone); the hit is ignored", OwnerName()));
        return;
    }
    // The power comes from the shared data, so it must be stored there before TakeHit is called.
    blocker->TakeDamage(_gateData->incomingPower);
}
