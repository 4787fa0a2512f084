/*
 * Tests the wall of blocks at the end of a level: how block health is chosen from the player's
 * tier, and what hits, level completion and the player's touch do to it. The fixture builds a wall
 * whose creation hook reads the tier, so a test sets the tier before calling Wall. Hits are raised
 * through the static bullet event, as no bullets fly here, and results are read from block health,
 * labels and active pool copies. Events, coroutines and player data are static, so they are
 * cleared before and after each test.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/render/DamageNumbers.h"
#include "engine/tween/Tweens.h"
#include "engine/types/EngineTypes.h"
#include "game/core/CoroutineController.h"
#include "game/core/ObjectPool.h"
#include "game/progression/UpgradeController.h"
#include "game/runner/badges/BadgeTypes.h"
#include "game/runner/effects/EffectTypes.h"
#include "game/runner/endgame/EndGameBlockContact.h"
#include "game/runner/endgame/EndGameBlockController.h"
#include "game/runner/endgame/EndGameTypes.h"
#include "game/runner/endgame/FinishLineTrigger.h"
#include "game/runner/shooting/PlayerBulletController.h"
#include "game/runner/shooting/ShootingTypes.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace {

using Game::Scripts::Models::PlayerData;

// A started stat store, a pool of coins and coin-drop effects, and walls of blocks in a row
// (block j at x = 2j, z = 50), each with a label, a model and a coin model.
class EndWallTest : public ::testing::Test {
protected:
    void SetUp() override {
        Reset();
        engine::RegisterEngineTypes();
        RegisterEffectTypes();
        RegisterShootingTypes();
        RegisterEndGameTypes();
        RegisterBadgeTypes();
        Plugins::QorvStats::PlayerStats::Initialize(PlayerData::Stats);
        pool = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
        pool->pools = {{"Coin", Inactive("CoinTemplate"), 2}, {"DropCoinVFX", Inactive("DropTemplate"), 2}};
        effect = world.CreateObject("HitNumbers")->AddComponent<engine::DamageNumberEffect>();
        world.Step();  // builds the pool
    }
    void TearDown() override {
        // The world goes first, so that its objects shut down while the static events and player
        // data they use are still in place.
        world.Shutdown();
        Reset();
    }
    static void Reset() {
        engine::detail::EventBase::ClearAll();
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
    }
    engine::Object* Inactive(const std::string& name) {
        engine::Object* o = world.CreateObject(name);
        o->SetActive(false);
        return o;
    }
    static engine::Vec3 BlockPosition(int j) { return {2.0f * static_cast<float>(j), 0.5f, 50}; }

    // Lists per tier: 0 -> {10, 20}, 1 -> {30, 40}, 2 -> {50}, 3 -> {60}.
    EndGameBlockController* Wall(int blockCount) {
        // The root stays inactive while it is wired. The creation hook runs on activation and
        // reads the blocks, labels and health lists, so they must all be set by then.
        engine::Object* root = Inactive("Wall");
        auto* wall = root->AddComponent<EndGameBlockController>();
        std::vector<engine::Ref<engine::Object>> blocks, models, coins;
        std::vector<engine::Ref<engine::Label>> labels;
        for (int j = 0; j < blockCount; ++j) {
            engine::Object* block = world.CreateObject("Block" + std::to_string(j), root);
            block->SetTag("EndGameBlock");
            block->GetTransform().SetPosition(BlockPosition(j));
            block->AddComponent<engine::BoxCollider>()->SetIsTrigger(true);
            block->AddComponent<EndGameBlockContact>();
            // The order of creation matters: each block's children are Label (0), Model (1) and
            // CoinModel (2), and tests fetch the model and the coin by these indexes.
            labels.emplace_back(world.CreateObject("Label", block)->AddComponent<engine::Label>());
            engine::Object* model = world.CreateObject("Model", block);
            // An uneven scale that differs from the default of 1, so a squash that returned to (1,
            // 1, 1) instead of the model's own scale would be noticed.
            model->GetTransform().SetLocalScale({1, 2, 1});
            models.emplace_back(model);
            coins.emplace_back(world.CreateObject("CoinModel", block));
            blocks.emplace_back(block);
        }
        wall->SetBlocks(blocks);
        wall->SetHealthTexts(labels);
        wall->SetModels(models);
        wall->SetCoinModels(coins);
        wall->SetTakeHitVFX(effect);
        EnvironmentHealthLists& lists = wall->HealthLists();
        lists.firstEnvironmentHealthList = {10, 20};
        lists.secondEnvironmentHealthList = {30, 40};
        lists.thirdEnvironmentHealthList = {50};
        lists.forthEnvironmentHealthList = {60};
        root->SetActive(true);  // the creation hook builds the wall
        _wall = wall;
        return wall;
    }
    static std::string LabelOf(EndGameBlockController& wall, int j) {
        // The j-th label belongs to block j because each block has one label and blocks are
        // created in order. Passing true includes inactive objects, so the label of a fallen,
        // hidden block can still be read.
        return wall.GetComponentsInChildren<engine::Label>(true)[static_cast<std::size_t>(j)]->Text();
    }
    // Counts active children of the pool whose name starts with the prefix; rfind with position 0
    // can match only at the start. A copy parented elsewhere would not be counted.
    int ActiveCopies(const std::string& prefix) const {
        int n = 0;
        for (engine::Object* c : pool->GetTransform().Children())
            if (c->ActiveSelf() && c->Name().rfind(prefix, 0) == 0) ++n;
        return n;
    }
    // Block j of the wall built last.
    engine::Object* BlockAt(int j) const {
        // Relies on the blocks being the root's only direct children, in order of creation. A wall
        // must have been built first, since _wall starts as null.
        return _wall->GetObject().GetTransform().Children()[static_cast<std::size_t>(j)];
    }
    void Hit(int j, float power) const { PlayerBulletController::BulletHitBlock.Raise(*BlockAt(j), power); }

    // Declared before the world and so destroyed after it, as members are destroyed in reverse
    // order.
    engine::ScopedPreferencesStore store;
    engine::World world;
    ObjectPool* pool = nullptr;
    engine::DamageNumberEffect* effect = nullptr;

private:
    EndGameBlockController* _wall = nullptr;
};

TEST_F(EndWallTest, BlockHealthComesInRowsOfThreeFromTheSavedTiersList) {
    struct Case {
        int tier;
        std::vector<float> health;
    };
    // Block j takes entry j / 3 of the tier's list. At tier 0 the list is {10, 20}, so block 2
    // gets entry 0, which is 10, and block 4 gets entry 1, which is 20.
    for (const Case& c : {Case{0, {10, 10, 10, 20, 20, 20}}, Case{1, {30, 30, 30, 40, 40, 40}}}) {
        SCOPED_TRACE(c.tier);
        PlayerData::Instance().SetPlayerTier(c.tier);
        EndGameBlockController* wall = Wall(6);
        ASSERT_EQ(wall->BlockCount(), 6u);
        for (int j = 0; j < 6; ++j) {
            const EndGameBlockBehaviour* block = wall->GetEndGameBlock(BlockAt(j));
            ASSERT_NE(block, nullptr);
            EXPECT_EQ(block->CurrentHealth(), c.health[static_cast<std::size_t>(j)]) << j;
            EXPECT_EQ(LabelOf(*wall, j), std::to_string(static_cast<int>(c.health[static_cast<std::size_t>(j)])));
        }
        // Removes this tier's wall before the next is built; the step lets the destruction go
        // through.
        wall->GetObject().Destroy();
        world.Step();
    }
}

TEST_F(EndWallTest, BadTierOrShortListWarnsInsteadOfReadingOutOfRange) {
    engine::ScopedLogCapture log;
    // Tiers 0 to 3 have lists. Tier 7 falls back to the last one, {60}, whose single entry covers
    // blocks 0 to 2. Block 3 would need entry 1, so it gets a warning and a health of 0.
    PlayerData::Instance().SetPlayerTier(7);
    EndGameBlockController* wall = Wall(4);  // the last list has one row only
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "player tier 7"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no value for block 3"));
    EXPECT_EQ(wall->GetEndGameBlock(BlockAt(0))->CurrentHealth(), 60);
    EXPECT_EQ(wall->GetEndGameBlock(BlockAt(3))->CurrentHealth(), 0);
}

TEST_F(EndWallTest, HitsLowerHealthAndAFatalHitDropsOneCoinAndHidesTheBlock) {
    EndGameBlockController* wall = Wall(3);
    Hit(1, 6);
    EXPECT_EQ(LabelOf(*wall, 1), "4");
    EXPECT_EQ(world.GetSystem<engine::DamageNumbers>().Active().size(), 1u);
    // Health is fractional: 10 - 6 leaves 4, and 4 - 2.5 leaves 1.5. The label shows decimals only
    // when there are some.
    Hit(1, 2.5f);
    EXPECT_EQ(LabelOf(*wall, 1), "1.5");
    EXPECT_EQ(ActiveCopies("Coin"), 0);

    // Far more than the 1.5 left, so health must stop at 0 and not go negative.
    Hit(1, 100);
    EndGameBlockBehaviour* block = wall->GetEndGameBlock(BlockAt(1));
    EXPECT_EQ(block->CurrentHealth(), 0);
    EXPECT_EQ(LabelOf(*wall, 1), "0");
    EXPECT_FALSE(block->Block()->ActiveSelf());
    ASSERT_EQ(ActiveCopies("Coin"), 1);
    EXPECT_EQ(ActiveCopies("Drop"), 1);
    for (engine::Object* c : pool->GetTransform().Children()) {
        if (c->ActiveSelf()) {
            // Block 1 stands at (2, 0.5, 50), but the coin and the drop effect both appear at
            // height 0, below its centre.
            EXPECT_EQ(c->GetTransform().Position(), engine::Vec3(2, 0, 50)) << c->Name();
        }
    }

    // A second hit on the fallen block (say two bullets of the same frame) drops nothing more.
    Hit(1, 5);
    EXPECT_EQ(ActiveCopies("Coin"), 1);
    EXPECT_TRUE(wall->GetEndGameBlock(BlockAt(0))->Block()->ActiveSelf());
}

TEST_F(EndWallTest, HitsFindTheirBlockByTheObjectHitEvenAfterTheWallHasMoved) {
    EndGameBlockController* wall = Wall(3);
    // Placed anew after its creation hook, as a level template's root may be.
    wall->GetTransform().SetPosition({0.25f, 0, 100.1f});
    // Block 2 now stands at (4.25, 0.5, 150.1), far from where it was created. A lookup by
    // remembered position would miss it or pick a neighbour, which is why block 1 is checked too.
    Hit(2, 4);
    EXPECT_EQ(wall->GetEndGameBlock(BlockAt(2))->CurrentHealth(), 6);
    EXPECT_EQ(LabelOf(*wall, 2), "6");
    EXPECT_EQ(wall->GetEndGameBlock(BlockAt(1))->CurrentHealth(), 10);
}

TEST_F(EndWallTest, HitsOnOtherObjectsOrWithoutAPowerAreIgnored) {
    EndGameBlockController* wall = Wall(3);
    engine::ScopedLogCapture log;
    engine::Object* stray = world.CreateObject("Stray");
    stray->GetTransform().SetPosition(BlockPosition(0));  // where a block stands, but not one
    PlayerBulletController::BulletHitBlock.Raise(*stray, 50);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "'Stray' is not one of the wall's blocks"));
    // Subtracting NaN would make the health NaN for good, and subtracting -5 would raise it to 15.
    // Both hits must leave it at 10.
    Hit(0, std::numeric_limits<float>::quiet_NaN());
    Hit(0, -5);
    EXPECT_EQ(wall->GetEndGameBlock(BlockAt(0))->CurrentHealth(), 10);
    EXPECT_EQ(wall->GetEndGameBlock(BlockAt(1))->CurrentHealth(), 10);
}

TEST_F(EndWallTest, QuickHitsRestartTheSquashFromTheBaseScale) {
    EndGameBlockController* wall = Wall(3);
    engine::Object* model = wall->GetObject().GetTransform().Children()[0]->GetTransform().Children()[1];
    ASSERT_EQ(model->Name(), "Model");
    const engine::Vec3 base{1, 2, 1};
    Hit(0, 1);
    // Four steps are 0.067 s, which is still inside the squash, so the scale must differ from the
    // base.
    for (int i = 0; i < 4; ++i) world.Step();
    EXPECT_NE(model->GetTransform().LocalScale(), base);
    Hit(0, 1);  // within 0.1 s: back to the base, then a new squash
    // Checked without a step in between: the hit itself restores the base scale. If the new squash
    // started from the half-squashed scale, quick hits would add up and leave the model deformed.
    EXPECT_EQ(model->GetTransform().LocalScale(), base);
    world.Step();
    const engine::Vec3 squashed = model->GetTransform().LocalScale();
    // The squash changes x and y by the same amount, whichever way each of them goes.
    EXPECT_NEAR(std::abs(squashed.x - base.x), std::abs(squashed.y - base.y), 1e-4f);
    // 20 steps (0.333 s) let the squash run out, and the scale must then equal the base exactly,
    // with no remainder.
    for (int i = 0; i < 20; ++i) world.Step();
    EXPECT_EQ(model->GetTransform().LocalScale(), base);
}

TEST_F(EndWallTest, CoinsSpinUntilTheLevelCompletes) {
    EndGameBlockController* wall = Wall(3);
    engine::Object* coin = wall->GetObject().GetTransform().Children()[2]->GetTransform().Children()[2];
    ASSERT_EQ(coin->Name(), "CoinModel");
    for (int i = 0; i < 150; ++i) world.Step();  // 2.5 s: half a turn
    EXPECT_NEAR(std::abs(coin->GetTransform().LocalEulerAngles().y - 180), 0, 1.0f);
    LevelBehaviour::Completed.Raise(false);
    // The tween is looked up by the coin's transform. It must be gone as soon as the event is
    // raised, before any step.
    EXPECT_FALSE(engine::Tweens::IsTweening(&coin->GetTransform()));
    const engine::Quat stopped = coin->GetTransform().LocalRotation();
    // One more step would turn a coin that still spins, so an unchanged rotation shows that it has
    // stopped.
    world.Step();
    EXPECT_EQ(coin->GetTransform().LocalRotation(), stopped);
}

TEST_F(EndWallTest, ADisabledWallNoLongerHearsHits) {
    EndGameBlockController* wall = Wall(3);
    wall->SetEnabled(false);
    Hit(0, 3);
    EXPECT_EQ(wall->GetEndGameBlock(BlockAt(0))->CurrentHealth(), 10);
}

TEST_F(EndWallTest, AWinAtTierZeroGivesTheNextWallTheSecondList) {
    world.CreateObject("Upgrades")->AddComponent<UpgradeController>();
    world.CreateObject("Finish")->AddComponent<FinishLineTrigger>()->OnTriggeredWithPlayer();
    ASSERT_EQ(PlayerData::Instance().PlayerTier(), 1);
    // The win has raised the tier from 0 to 1, and the wall built afterwards reads {30, 40}. The
    // list is expanded threefold to six entries even though this wall has only three blocks.
    EXPECT_EQ(Wall(3)->CurrentLevelHealthList(), (std::vector<int>{30, 30, 30, 40, 40, 40}));
}

TEST_F(EndWallTest, ThePlayerRunningIntoAStandingBlockIsReported) {
    Wall(3);
    std::vector<engine::Vec3> touched;
    // The token must stay in scope, as it holds the subscription for the rest of the test.
    auto token = EndGameBlockContact::PlayerTouchedBlock.Subscribe([&](engine::Vec3 at) { touched.push_back(at); });
    Hit(0, 100);  // block 0 falls
    engine::Object* player = world.CreateObject("Player");
    player->SetTag("Player");
    player->AddComponent<engine::BoxCollider>();
    engine::Object* other = world.CreateObject("Creature");
    other->SetTag("Vimble");
    other->AddComponent<engine::BoxCollider>();
    // This object overlaps block 2, which still stands, but lacks the Player tag, so no touch may
    // be reported for it.
    other->GetTransform().SetPosition(BlockPosition(2));
    // The player visits the fallen block 0 and then the standing block 1, for two steps each. Only
    // block 1 may be reported, and just once, although the contact lasts longer than one step.
    for (int j = 0; j < 2; ++j) {
        player->GetTransform().SetPosition(BlockPosition(j));
        world.Step();
        world.Step();
    }
    EXPECT_EQ(touched, (std::vector<engine::Vec3>{BlockPosition(1)}));
}

}  // namespace
