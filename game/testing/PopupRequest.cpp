/*
 * Shared helper through which a component requests a popup by its content type.
 */
#include "game/testing/PopupRequest.h"

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "game/navigation/Nav.h"
#include "game/navigation/NavigationType.h"
#include "game/navigation/PopupManager.h"

namespace Tavrin::Testing::Scripts {

void StackPopup(const engine::Component& caller, const std::string& contentType) {
    KestrumNavigation::PopupManager* popups = KestrumNavigation::Nav::Popup();
    // The manager is looked up on each call and may be null; the request is then dropped, not kept
    // for later.
    if (!popups) {
        engine::Log::Warning(caller.ToString() + ": no popup manager in the scene; " + contentType + " can't open");
        return;
    }
    popups->Register(contentType, KestrumNavigation::Models::NavigationType::Stack);
}

}  // namespace Tavrin::Testing::Scripts
