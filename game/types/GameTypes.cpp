#include "game/types/GameTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/core/ObjectPool.h"
#include "game/shell/AudioPlayer.h"
#include "game/shell/AudiosSO.h"
#include "game/creatures/CaptureTypes.h"
#include "game/creatures/CreatureTypes.h"
#include "game/leaderboard/LeaderboardTypes.h"
#include "game/merge/MergeTypes.h"
#include "game/navigation/NavigationTypes.h"
#include "game/progression/ProgressionTypes.h"
#include "game/shell/GameController.h"
#include "game/runner/CharacterTypes.h"
#include "game/runner/CharacterViewTypes.h"
#include "game/runner/CoinAndTriggerTypes.h"
#include "game/runner/EndWallTypes.h"
#include "game/runner/EnemyTypes.h"
#include "game/runner/GateTypes.h"
#include "game/runner/RunnerTypes.h"
#include "game/shell/LevelFlowTypes.h"
#include "game/shell/MenuTypes.h"
#include "game/shell/ScreenTypes.h"
#include "game/testing/TestingTypes.h"
#include "game/tutorial/TutorialTypes.h"

void RegisterGameTypes() {
    engine::ComponentRegistry::Register<GameController>();
    engine::ComponentRegistry::Register<AudioPlayer>();
    engine::ComponentRegistry::Register<ObjectPool>();
    engine::Assets::Register<AudiosSO>();
    KestrumNavigation::RegisterNavigationTypes();
    RegisterLevelFlowTypes();
    RegisterScreenTypes();
    RegisterMenuTypes();
    RegisterTutorialTypes();
    RegisterTestingTypes();
    RegisterRunnerTypes();
    RegisterCoinAndTriggerTypes();
    RegisterEndWallTypes();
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
