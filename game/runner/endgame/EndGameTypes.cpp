/*
 * Registers the four end-game components with the engine's registry, which has to happen before
 * scene data that names them is loaded. `EndGameBlockBehaviour` is absent because it is no
 * component: the controller creates it itself.
 */
#include "game/runner/endgame/EndGameTypes.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/runner/endgame/EndGameBlockContact.h"
#include "game/runner/endgame/EndGameBlockController.h"
#include "game/runner/endgame/EndGameTrigger.h"
#include "game/runner/endgame/FinishLineTrigger.h"

void RegisterEndGameTypes() {
    engine::ComponentRegistry::Register<EndGameBlockController>();
    engine::ComponentRegistry::Register<EndGameBlockContact>();
    engine::ComponentRegistry::Register<EndGameTrigger>();
    engine::ComponentRegistry::Register<FinishLineTrigger>();
}
