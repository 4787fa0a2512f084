/*
 * Gathers the registration of the game's types into one call: a few types directly, then one
 * function for each area of the game. It returns nothing and keeps no state of its own; the result
 * is what the engine's registries hold afterwards.
 */
#include "game/types/GameTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/CaptureTypes.h"
#include "game/creatures/CreatureTypes.h"
#include "game/leaderboard/LeaderboardTypes.h"
#include "game/merge/MergeTypes.h"
#include "game/navigation/NavigationTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/runner/badges/BadgeTypes.h"
#include "game/runner/character/CharacterTypes.h"
#include "game/runner/character/CharacterViewTypes.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/endgame/EndGameTypes.h"
#include "game/runner/enemies/EnemyTypes.h"
#include "game/runner/gates/GateTypes.h"
#include "game/runner/pickups/PickupTypes.h"
#include "game/runner/shooting/ShootingTypes.h"
#include "game/shell/AudioPlayer.h"
#include "game/shell/AudiosSO.h"
#include "game/shell/GameController.h"
#include "game/shell/LevelFlowTypes.h"
#include "game/shell/MenuTypes.h"
#include "game/shell/ScreenTypes.h"
#include "game/testing/TestingTypes.h"
#include "game/tutorial/TutorialTypes.h"

void RegisterGameTypes() {
    engine::ComponentRegistry::Register<GameController>();
    engine::ComponentRegistry::Register<AudioPlayer>();
    engine::ComponentRegistry::Register<ObjectPool>();
    // A data asset and not a component, so it goes into the registry of Assets.
    engine::Assets::Register<AudiosSO>();
    // From here on each area lists its own types, so a new type in an existing area needs no
    // change here, while a new area needs a call of its own.
    KestrumNavigation::RegisterNavigationTypes();
    RegisterLevelFlowTypes();
    RegisterScreenTypes();
    RegisterMenuTypes();
    // Enters the kinds of tutorial steps and sequences in RecordKinds as well as the tutorial
    // components.
    RegisterTutorialTypes();
    RegisterTestingTypes();
    RegisterEffectTypes();
    RegisterShootingTypes();
    RegisterPickupTypes();
    RegisterEndGameTypes();
    RegisterBadgeTypes();
    RegisterCharacterTypes();
    RegisterCreatureTypes();
    RegisterCaptureTypes();
    RegisterEnemyTypes();
    RegisterGateTypes();
    RegisterCharacterViewTypes();
    RegisterProgressionTypes();
    RegisterMergeTypes();
    RegisterLeaderboardTypes();
}
