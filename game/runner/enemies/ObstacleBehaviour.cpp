#include "game/runner/enemies/ObstacleBehaviour.h"

#include "engine/physics/Collider.h"
#include "game/runner/character/PlayerController.h"

void ObstacleBehaviour::OnVolumeEntered(engine::Collider& other) {
    if (_isTriggered || !other.CompareTag("Player")) return;
    // Used up even when the character refuses the push because one is already running.
    _isTriggered = true;
    if (PlayerController* player = other.GetComponent<PlayerController>()) player->GetKnockedBack(_damage);
}
