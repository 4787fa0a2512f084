/*
 * Narrows whatever enters the volume down to a tagged object with a PlayerController; other
 * entries leave the trigger on for a later one.
 */
#include "game/creatures/SectionGateSingle.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/runner/character/PlayerController.h"

void SectionGateSingle::OnVolumeEntered(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    PlayerController* player = other.GetComponent<PlayerController>();
    if (!player) {
        // Kept for the character itself.
        engine::Log::Warning(fmt::format("{0}: '{1}' is tagged Player but has no PlayerController; ignored", ToString(),
                                         other.GetObject().Name()));
        return;
    }
    // Handlers run while this object is still active; it is switched off only after they return.
    PlayerTriggered.Raise(player);
    GetObject().SetActive(false);
}
