/*
 * Raises the swerve tutorial event when the tagged character enters the volume.
 */
#include "game/testing/SwerveTutorialTrigger.h"

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/testing/TestingTags.h"

namespace Tavrin::Testing::Scripts {

void SwerveTutorialTrigger::OnVolumeEntered(engine::Collider& other) {
    if (other.GetObject().CompareTag(kPlayerTag)) PlaySwerveTutorial();
}

void SwerveTutorialTrigger::PlaySwerveTutorial() {
    // With no subscribers the entry passes silently and isn't replayed to later ones.
    if (!SwerveTutorialTriggered.Empty()) SwerveTutorialTriggered.Raise();
}

}  // namespace Tavrin::Testing::Scripts
