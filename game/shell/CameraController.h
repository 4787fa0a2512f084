#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// Switches from the menu camera to the running camera when the run starts and to the end-game
// camera at the end-game trigger. Nothing here switches back to the menu camera.
class CameraController : public engine::Component {
public:
    void OnCreate() override;
    void OnDisabled() override;

    void InLevelController_OnRunningState();
    void EndGameTrigger_OnEndGameStarted();

    engine::Ref<engine::Object> mainMenuCamera;
    engine::Ref<engine::Object> runningCamera;
    engine::Ref<engine::Object> endGameCamera;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("mainMenuCamera", mainMenuCamera);
        ar.Field("runningCamera", runningCamera);
        ar.Field("endGameCamera", endGameCamera);
    }
};
