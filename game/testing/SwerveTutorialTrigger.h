#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace Tavrin::Testing::Scripts {

// A volume that raises the swerve-tutorial signal when the character runs into it.
class SwerveTutorialTrigger : public engine::Component {
public:
    static inline engine::Event<> SwerveTutorialTriggered;

    void OnVolumeEntered(engine::Collider& other) override;
    void PlaySwerveTutorial();
};

}  // namespace Tavrin::Testing::Scripts
