/*
 * Scrolls the belt's texture and holds the speed of a character standing on it. Entering sets a
 * flag and starts a routine that waits until the configuration allows speed changes, then takes
 * the hold. Leaving clears the flag, gives the permission back and restores the base speed. That
 * permission lives in the character's configuration, so belts share it.
 */
#include "game/runner/pickups/SpeedEffectorController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/runner/character/PlayerController.h"

void SpeedEffectorController::OnFrame() {
    engine::MeshRenderer* belt = _conveyorBeltMeshRenderer.Get();
    if (!belt) return;
    engine::Material& material = belt->MaterialInstance();
    engine::Vec2 offset = material.MainTextureOffset();
    offset.y -= _conveyorBeltSpeed * GetWorld().GetTime().DeltaTime();
    material.SetMainTextureOffset(offset);
}

void SpeedEffectorController::OnVolumeEntered(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    // Kept after the first entry, so later entries and the exit need no new lookup.
    if (!_playerController) {
        _playerController = other.GetComponent<PlayerController>();
        if (!_playerController) {
            engine::Log::Warning(
                fmt::format("{0}: '{1}' is tagged Player but has no PlayerController; the speed stays", ToString(),
                            other.GetObject().Name()));
            return;
        }
    }
    _canEffectSpeed = true;
    StartRoutine(TryEffectFrogSpeed());
}

void SpeedEffectorController::OnVolumeExited(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    _canEffectSpeed = false;
    PlayerController* player = _playerController.Get();
    if (!player) return;
    PlayerConfiguration& config = player->PlayerConfiguration();
    config.SetCanChangeSpeed(true);
    config.ResetMaxSpeed();
    config.SetCurrentSpeed(config.BaseSpeed());
}

void SpeedEffectorController::EffectFrogSpeed() {
    PlayerController* player = _playerController.Get();
    if (!player) return;
    PlayerConfiguration& config = player->PlayerConfiguration();
    config.ChangeMaxSpeed(_speedToAdd);
    // Read after the maximum has been changed, so the current speed lands on the new maximum.
    config.SetCurrentSpeed(config.CurrentMaxSpeed());
    config.SetCanChangeSpeed(false);
}

engine::Routine SpeedEffectorController::TryEffectFrogSpeed() {
    for (;;) {
        PlayerController* player = _playerController.Get();
        if (!player) co_return;  // the character is gone
        if (player->PlayerConfiguration().CanChangeSpeed()) {
            // The character may have left during the wait; the flag is then false and the routine
            // ends without taking the hold.
            if (_canEffectSpeed) EffectFrogSpeed();
            co_return;
        }
        // Looks again once per frame while another hold is in force.
        co_yield engine::EndOfFrame();
    }
}
