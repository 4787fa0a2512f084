/*
 * Checks the shipped levels and the object pool by building them in a live headless world, without
 * playing a run. Both tests boot the scene with the bot off and step it so the pool exists. One
 * then instantiates the listed levels one at a time, carrying wall health, finish position and
 * piece count over from level to level to compare neighbours. The other gathers spawn tags from a
 * fixed list, the first level's weapon table and the creature tiers, then draws each from the
 * pool. A level root is destroyed and a frame stepped before the work goes on, and a captured log
 * must end without warnings or errors.
 */
#include "tests/scenarios/ScenarioFixture.h"

#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/CatchorbLockBehavior.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/creatures/ConveyorBeltController.h"
#include "game/creatures/MonlingTagByLevel.h"
#include "game/creatures/SectionGateController.h"
#include "game/runner/character/PlayerView.h"
#include "game/runner/endgame/EndGameBlockController.h"
#include "game/runner/enemies/EnemyObstacleBehaviour.h"
#include "game/runner/enemies/ObstacleBehaviour.h"
#include "game/runner/gates/GateController.h"
#include "game/runner/pickups/CollectableCoinController.h"
#include "game/shell/CameraController.h"
#include "game/shell/EndGameUI.h"
#include "game/shell/MainMenuUI.h"

namespace scenarios {
namespace {

// The sum of a wall's block health on one player tier.
int WallHealth(EndGameBlockController& wall, int tier) {
    int sum = 0;
    const auto list = wall.HealthLists().GetCurrentList(tier);
    // The sum stops at the shorter of the two counts, so health entries beyond the wall's blocks
    // add nothing, and a short list is never read past its end.
    for (std::size_t j = 0; j < wall.BlockCount() && j < list.size(); ++j) sum += list[j];
    return sum;
}

// Each shipped level, built beside the boot scene, holds what a run needs with every reference in
// place, and the levels get harder in list order.
TEST_F(GameScenario, EveryShippedLevelHoldsAWholeRun) {
    botPlays = false;
    Boot();
    for (int i = 0; i < 3; ++i) Step();  // the pool is built in its first frame
    const LevelController* levels = world().FindFirst<LevelController>();
    ASSERT_TRUE(levels);
    ASSERT_GE(levels->Levels().size(), 5u);
    // Starting from zero means the first level's wall must have positive health, while its piece
    // count passes with whatever it has.
    int previousHealth = 0;
    float previousFinish = 0;
    std::size_t previousPieces = 0;
    // Level numbers start at 1, so the loop runs up to and including the size of the list.
    for (std::size_t n = 1; n <= levels->Levels().size(); ++n) {
        const std::string path = levels->GetLevelPath(static_cast<int>(n));
        SCOPED_TRACE(path);
        // Opened before the load so that problems raised while loading and instantiating this
        // level count against it; a new capture for each level keeps one level's messages out of
        // the next one's check.
        engine::ScopedLogCapture log;
        auto level = engine::Resources::Load(path);
        ASSERT_TRUE(level);
        engine::Object* root = engine::Instantiate(world(), *level);
        ASSERT_TRUE(root);
        ASSERT_TRUE(root->GetComponent<LevelBehaviour>());

        auto players = root->GetComponentsInChildren<PlayerController>(true);
        // ASSERT rather than EXPECT, because the next line indexes the list; a failed ASSERT ends
        // the whole test, so later levels are then not looked at.
        ASSERT_EQ(players.size(), 1u);
        PlayerController& player = *players[0];
        EXPECT_EQ(player.GetObject().Tag(), "Player");
        EXPECT_TRUE(player.GetMonlingQueue());
        EXPECT_TRUE(player.PlayerConfiguration().BulletSpawnTransform());
        EXPECT_GT(player.PlayerConfiguration().BaseSpeed(), 0);
        // The view hands the shot maker the bullet of the weapon it shows.
        auto views = root->GetComponentsInChildren<PlayerView>(true);
        ASSERT_EQ(views.size(), 1u);
        PlayerAnimation& looks = views[0]->PlayerAnimation();
        EXPECT_EQ(looks.LevelWeaponPairs().Count(), 10u) << "a weapon for each tier";
        EXPECT_EQ(looks.LevelModelPairs().Count(), 3u) << "a model for each tier band";
        EXPECT_FALSE(looks.GetBulletTag().empty());
        EXPECT_EQ(player.GetAttackBehaviour()->BulletTag(), looks.GetBulletTag());

        auto cameras = root->GetComponentsInChildren<CameraController>(true);
        ASSERT_EQ(cameras.size(), 1u);
        const CameraController& switcher = *cameras[0];
        // Walks pointers to the switcher's own three references, so `*camera` tests whether the
        // reference is set before `Get()` is followed.
        for (const auto* camera : {&switcher.mainMenuCamera, &switcher.runningCamera, &switcher.endGameCamera}) {
            ASSERT_TRUE(*camera);
            EXPECT_TRUE(camera->Get()->GetComponent<engine::Camera>());
            EXPECT_EQ(camera->Get()->Tag(), "MainCamera");
        }
        // A level starts on its menu camera, with the other two switched off.
        EXPECT_TRUE(switcher.mainMenuCamera->ActiveSelf());
        EXPECT_FALSE(switcher.runningCamera->ActiveSelf());
        EXPECT_FALSE(switcher.endGameCamera->ActiveSelf());

        // Along the run: the end-game trigger, the wall, then the finish line.
        auto walls = root->GetComponentsInChildren<EndGameBlockController>(true);
        ASSERT_EQ(walls.size(), 1u);
        EndGameBlockController& wall = *walls[0];
        ASSERT_GE(wall.BlockCount(), 6u);
        EXPECT_EQ(wall.BlockCount() % 3, 0u) << "rows of three";
        // The extreme seeds let the first block found replace both values. The tag search covers
        // the whole world, not just this root, so the previous level's blocks must be gone by now.
        float firstBlock = 1e9f, lastBlock = -1e9f;
        for (engine::Object* block : world().FindAllWithTag("EndGameBlock")) {
            firstBlock = std::min(firstBlock, block->GetTransform().Position().z);
            lastBlock = std::max(lastBlock, block->GetTransform().Position().z);
        }
        const auto endGame = root->GetComponentsInChildren<EndGameTrigger>(true);
        const auto finish = root->GetComponentsInChildren<FinishLineTrigger>(true);
        ASSERT_EQ(endGame.size(), 1u);
        ASSERT_EQ(finish.size(), 1u);
        EXPECT_LT(endGame[0]->GetTransform().Position().z, firstBlock);
        EXPECT_GT(finish[0]->GetTransform().Position().z, lastBlock);
        for (int tier = 0; tier < 4; ++tier) {
            const auto list = wall.HealthLists().GetCurrentList(tier);
            EXPECT_GE(list.size(), wall.BlockCount()) << "a health for every block on tier " << tier;
            // Tier 0 has no lower tier to compare with; tiers 1 to 3 must each have a strictly
            // greater sum than the one below.
            if (tier > 0) {
                EXPECT_GT(WallHealth(wall, tier), WallHealth(wall, tier - 1)) << "tier " << tier;
            }
        }
        EXPECT_GT(WallHealth(wall, 0), previousHealth) << "each level's wall is harder";
        // The finish may move back by less than half a unit: after one at 200, a finish at 199.6
        // passes and one at 199.5 fails.
        EXPECT_GT(finish[0]->GetTransform().Position().z, previousFinish - 0.5f);
        previousHealth = WallHealth(wall, 0);
        previousFinish = finish[0]->GetTransform().Position().z;

        EXPECT_GE(root->GetComponentsInChildren<CollectableCoinController>(true).size(), 10u);

        // The pieces along the track, and more of them later on.
        EXPECT_GE(root->GetComponentsInChildren<GateController>(true).size(), 7u)
            << "three rows of two and a moving one";
        const auto enemies = root->GetComponentsInChildren<EnemyObstacleBehaviour>(true);
        const auto obstacles = root->GetComponentsInChildren<ObstacleBehaviour>(true);
        const auto orbs = root->GetComponentsInChildren<Tavrin::Game::Scripts::CollectableCatchorbBehavior>(true);
        const auto locks = root->GetComponentsInChildren<Tavrin::Game::Scripts::CatchorbLockBehavior>(true);
        EXPECT_GE(enemies.size(), 1u);
        EXPECT_GE(orbs.size(), 2u);
        const std::size_t pieces = obstacles.size() + orbs.size() + locks.size();
        // Equal counts pass: 4 obstacles, 2 orbs and 1 lock make 7, and the next level needs 7 or
        // more in whatever mix.
        EXPECT_GE(pieces, previousPieces) << "no level has fewer pieces than the one before";
        previousPieces = pieces;
        for (const auto* o : obstacles) EXPECT_GT(o->GetTransform().Position().z, 5.0f) << "clear of the start";

        // Every orb rides the belt to a section gate: from where it lands, the belt's ray meets
        // a gate's collider before the end zone.
        const auto belts = root->GetComponentsInChildren<Tavrin::Game::Scripts::ConveyorBeltController>(true);
        ASSERT_EQ(belts.size(), 1u);
        for (const auto* orb : orbs) {
            EXPECT_EQ(orb->GetObject().Tag(), "Targetable");
            // The landing point takes only its z from the orb, two units further on. An orb at z
            // 40 lands at 42, so the gate hit must lie beyond z 67 and before the end-game
            // trigger.
            const engine::Vec3 landing{-6.1f, 0, orb->GetTransform().Position().z + 2};
            const auto hit = world().GetSystem<engine::Physics>().Raycast(landing, engine::math::Forward(), 300);
            ASSERT_TRUE(hit && hit->collider) << orb->GetObject().Name() << " has no section gate ahead";
            // The collider the ray reports must itself belong to a gate; another collider reported
            // in its place fails here.
            EXPECT_TRUE(hit->collider->GetComponent<SectionGateController>());
            EXPECT_LT(hit->point.z, endGame[0]->GetTransform().Position().z);
            EXPECT_GT(hit->point.z - landing.z, 25.0f) << "time to get there before the character";
        }
        const auto menus = root->GetComponentsInChildren<MainMenuUI>(true);
        const auto ends = root->GetComponentsInChildren<EndGameUI>(true);
        ASSERT_EQ(menus.size(), 1u);
        ASSERT_EQ(ends.size(), 1u);
        EXPECT_TRUE(ends[0]->ContinueButton());

        // Comparing the text with an empty string prints the offending messages on failure. It is
        // read before the destroy, so teardown messages don't count.
        EXPECT_EQ(Problems(log.Sink()), "");
        // The frame after the destroy comes before the next level is built, since the block search
        // and the belt ray look at the whole world and would meet leftovers.
        root->Destroy();
        Step();
    }
}

// The boot scene's pool holds every tag the game spawns: bullets, coins, effects and a creature
// template for every tier tag.
TEST_F(GameScenario, ThePoolHoldsEveryTagTheGameSpawns) {
    botPlays = false;
    Boot();
    Step();
    ObjectPool* pool = world().FindFirst<ObjectPool>();
    ASSERT_TRUE(pool);
    ASSERT_TRUE(pool->IsBuilt());
    std::vector<std::string> tags = {"PlayerBullet", "Coin", "CoinCollectVFX", "DropCoinVFX", "Explosion",
                                     "UpgradedVFX", "GateHitVFX", "EnemyBullet"};
    // Each weapon's bullet, from the character's table in the first level.
    const LevelController* levels = world().FindFirst<LevelController>();
    ASSERT_TRUE(levels);
    auto level = engine::Resources::Load(levels->GetLevelPath(1));
    ASSERT_TRUE(level);
    engine::Object* root = engine::Instantiate(world(), *level);
    ASSERT_TRUE(root);
    // `at(0)` throws if the level has no view, which fails the test instead of reading past the
    // list.
    PlayerView* view = root->GetComponentsInChildren<PlayerView>(true).at(0);
    for (const auto& [tier, weapon] : view->PlayerAnimation().LevelWeaponPairs())
        if (std::find(tags.begin(), tags.end(), weapon.bulletTag) == tags.end()) tags.push_back(weapon.bulletTag);
    root->Destroy();
    Step();
    // Probes 21 creature levels: 0, 5, 10 and so on to 100. Levels of the same tier can repeat a
    // tag, which is then simply drawn again.
    for (int level = 0; level <= 100; level += 5) tags.push_back(Tavrin::Game::Scripts::Models::MonlingTagByLevel::GetMonlingTagByLevel(level));
    // Opened only now, so messages from building and destroying the borrowed level are left out.
    engine::ScopedLogCapture log;
    for (const auto& tag : tags) {
        SCOPED_TRACE(tag);
        EXPECT_GE(pool->QueueSize(tag), 1u);
        engine::Object* o = pool->SpawnFromPool(tag, engine::Vec3(0, -50, 0), engine::math::Identity());
        ASSERT_TRUE(o);
        // Switched off before the next frame is stepped, so the spawned bullets, effects and
        // creatures don't run a frame while active.
        o->SetActive(false);
    }
    // One more frame runs before the log is read, so problems that only show up during a step are
    // counted too.
    Step();
    EXPECT_EQ(Problems(log.Sink()), "");
}

}  // namespace
}  // namespace scenarios
