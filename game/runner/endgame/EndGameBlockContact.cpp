/*
 * Reports a touch by a collider with the player tag through one static event, so a listener
 * subscribes once for the whole wall and learns the place from the position passed.
 */
#include "game/runner/endgame/EndGameBlockContact.h"

#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"

void EndGameBlockContact::OnVolumeEntered(engine::Collider& other) {
    if (!other.CompareTag(kPlayerTag)) return;
    PlayerTouchedBlock.Raise(GetTransform().Position());
}
