/*
 * Spends the bullet on a volume tagged "Player": the damage goes to its PlayerController, then the
 * bullet is reset. Volumes with another tag are ignored, and the bullet flies on.
 */
#include "game/runner/enemies/EnemyBulletController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "game/runner/character/PlayerController.h"

void EnemyBulletController::OnVolumeEntered(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    if (PlayerController* player = other.GetComponent<PlayerController>()) {
        const float power = _power;
        // The bullet is spent whatever a listener of the damage does.
        engine::World::Guard(this, "PlayerController::TakeDamage", [&] { player->TakeDamage(power); });
    } else {
        engine::Log::Warning(fmt::format("{0}: '{1}' is tagged \"Player\" but has no PlayerController; no damage dealt",
                                         ToString(), other.GetObject().Name()));
    }
    // Runs after both branches, so a tagged object without a controller uses up the bullet too.
    Reset();
}
