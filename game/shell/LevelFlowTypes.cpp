/*
 * Enters the component types of the level flow, from the level controller to the swerve tutorial,
 * in the engine's component registry. A new component of this flow needs its own line here before
 * scene data can name it.
 */
#include "game/shell/LevelFlowTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/shell/CrossfadeBehaviour.h"
#include "game/shell/InLevelController.h"
#include "game/shell/InputController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/shell/LevelController.h"
#include "game/shell/LoadingPanel.h"
#include "game/shell/RepeatableSwerveTutorial.h"

void RegisterLevelFlowTypes() {
    using R = engine::ComponentRegistry;
    R::Register<LevelController>();
    R::Register<LevelBehaviour>();
    R::Register<InLevelController>();
    R::Register<CrossfadeBehaviour>();
    R::Register<LoadingPanel>();
    R::Register<InputController>();
    R::Register<RepeatableSwerveTutorial>();
}
