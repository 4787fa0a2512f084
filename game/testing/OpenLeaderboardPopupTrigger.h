#pragma once

#include "engine/core/Component.h"

namespace Tavrin::Testing::Scripts {

// A volume that puts the league table popup at the front of the popup wait list when the
// character runs into it.
class OpenLeaderboardPopupTrigger : public engine::Component {
public:
    void OnVolumeEntered(engine::Collider& other) override;
    void OpenLeaderboardPopup();
};

}  // namespace Tavrin::Testing::Scripts
