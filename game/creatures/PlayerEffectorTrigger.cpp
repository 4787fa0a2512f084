/*
 * Entering the volume leads through a tag check and a component lookup to ChangePlayerCanAttack,
 * which hands the configured flag to the character. ChangePlayerSpeed is a separate entry that
 * works on the character's moving state; OnVolumeEntered doesn't go through it.
 */
#include "game/creatures/PlayerEffectorTrigger.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/runner/character/PlayerController.h"

namespace Tavrin::Game::Scripts {

void PlayerEffectorTrigger::OnVolumeEntered(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    PlayerController* player = other.GetComponent<PlayerController>();
    if (!player) {
        engine::Log::Warning(fmt::format("{0}: '{1}' is tagged Player but has no PlayerController; nothing changes",
                                         ToString(), other.GetObject().Name()));
        return;
    }
    ChangePlayerCanAttack(player);
}

void PlayerEffectorTrigger::ChangePlayerCanAttack(PlayerController* player) {
    if (!player) return;
    // A missing queue only earns a warning: the flag is still set on the character below.
    if (!player->GetMonlingQueue())
        engine::Log::Warning(fmt::format("{0}: the character has no creature queue to switch", ToString()));
    player->SetIsAttacking(_canAttackAfterPassing);
}

void PlayerEffectorTrigger::ChangePlayerSpeed(PlayerController* player) {
    PlayerStateMachine* machine = player ? player->PlayerStateMachine() : nullptr;
    if (!machine) {
        engine::Log::Warning(ToString() + ".ChangePlayerSpeed: no character state machine");
        return;
    }
    MovingState& moving = machine->MovingState();
    // Back to the base first, so repeated calls don't add up: with -2 and a base of 10, two calls
    // give 8, not 6.
    moving.ResetMaxSpeed();
    moving.ChangeMaxSpeed(_speedChangeAmount);
}

}  // namespace Tavrin::Game::Scripts
