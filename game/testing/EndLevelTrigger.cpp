/*
 * Answers the tagged character's entry into the volume by switching to the game-over panel; with
 * no panel manager it only logs a warning.
 */
#include "game/testing/EndLevelTrigger.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/navigation/Nav.h"
#include "game/navigation/PanelManager.h"
#include "game/shell/GameOverPanelParams.h"
#include "game/testing/TestingTags.h"

namespace Tavrin::Testing::Scripts {

void EndLevelTrigger::OnVolumeEntered(engine::Collider& other) {
    if (!other.GetObject().CompareTag(kPlayerTag)) return;
    KestrumNavigation::PanelManager* panels = KestrumNavigation::Nav::Panel();
    if (!panels) {
        engine::Log::Warning(ToString() + ": no panel manager in the scene; the game-over screen can't open");
        return;
    }
    // The parameters are built anew on each entry, so they carry the success flag as it stands at
    // that moment.
    panels->ChangePanel(std::make_shared<Tavrin::Scripts::Views::Panels::GameOverPanelParams>(_isSuccess, kReward));
}

}  // namespace Tavrin::Testing::Scripts
