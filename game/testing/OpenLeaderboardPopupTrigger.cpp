/*
 * Requests the leaderboard popup when the tagged character enters the volume; other colliders are
 * ignored.
 */
#include "game/testing/OpenLeaderboardPopupTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/shell/GameContentTypes.h"
#include "game/testing/PopupRequest.h"
#include "game/testing/TestingTags.h"

namespace Tavrin::Testing::Scripts {

void OpenLeaderboardPopupTrigger::OnVolumeEntered(engine::Collider& other) {
    if (other.GetObject().CompareTag(kPlayerTag)) OpenLeaderboardPopup();
}

// Kept apart from the volume check, so the popup can also be requested without a collision.
void OpenLeaderboardPopupTrigger::OpenLeaderboardPopup() {
    StackPopup(*this, Tavrin::Scripts::Models::GameContentTypes::LeaderboardPopup);
}

}  // namespace Tavrin::Testing::Scripts
