/*
 * Enters the main-menu, end-of-run, camera and podium components in the engine's component
 * registry, by which scene data finds them.
 */
#include "game/shell/MenuTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/shell/CameraController.h"
#include "game/shell/EndGameUI.h"
#include "game/shell/MainMenuUI.h"
#include "game/shell/PodiumView.h"

void RegisterMenuTypes() {
    using R = engine::ComponentRegistry;
    R::Register<MainMenuUI>();
    R::Register<EndGameUI>();
    R::Register<CameraController>();
    R::Register<PodiumView>();
}
