/*
 * Raises the static start event when a collider tagged as the player enters; other colliders are
 * ignored.
 */
#include "game/runner/endgame/EndGameTrigger.h"

#include "engine/physics/Collider.h"

void EndGameTrigger::OnVolumeEntered(engine::Collider& other) {
    if (other.CompareTag("Player")) EndGameStarted.Raise();
}
