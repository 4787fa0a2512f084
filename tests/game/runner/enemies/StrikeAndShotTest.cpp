#include <gtest/gtest.h>

#include "game/runner/enemies/ShootingEnemyObstacle.h"
#include "game/shell/InLevelController.h"
#include "tests/game/runner/enemies/EnemyFixture.h"

namespace enemy_test {
namespace {

using Strings = std::vector<std::string>;

TEST_F(EnemyTest, ContactPlaysTheStrikeWhoseClipEventKnocksTheCharacterBack) {
    PlayerController* p = MakePlayer(0);
    engine::Collider& player = *p->GetComponent<engine::BoxCollider>();
    auto e = MakeEnemy(100);
    e.enemy->SetDamage(25);
    int attacks = 0;
    auto attack = e.enemy->Attack.Subscribe([&] { ++attacks; });
    const float xp0 = Experience();
    TakeTrace();

    // A strike clip before any contact has no one to hit.
    e.animator->Play("Strike");
    Steps(40);
    EXPECT_EQ(TakeTrace(), Strings{});
    ASSERT_EQ(e.animator->CurrentStateName(), "Idle");

    e.enemy->OnVolumeEntered(*Block("Coin", 10));  // not the character
    e.enemy->OnVolumeEntered(player);
    EXPECT_EQ(attacks, 1);
    EXPECT_EQ(e.enemy->RememberedPlayer(), p);
    EXPECT_TRUE(e.animator->GetBool("Attack"));
    EXPECT_EQ(TakeTrace(), Strings{});  // the push waits for the clip
    Steps(10);
    EXPECT_EQ(e.animator->CurrentStateName(), "Strike");
    EXPECT_EQ(TakeTrace(), Strings{});
    Steps(10);  // past 0.25 s into the clip
    EXPECT_EQ(TakeTrace(), (Strings{"Idle false", "Damaged 25"}));
    EXPECT_FLOAT_EQ(Experience(), xp0 - 25);

    // Every contact strikes again; one that lands during the push is refused by the character.
    e.enemy->OnVolumeEntered(player);
    Steps(20);
    EXPECT_EQ(attacks, 2);
    EXPECT_EQ(TakeTrace(), Strings{});
    EXPECT_FLOAT_EQ(Experience(), xp0 - 25);
}

TEST_F(EnemyTest, AStrikeAfterTheCharacterIsGoneDoesNothingAndANewOneIsRemembered) {
    PlayerController* first = MakePlayer(0);
    auto e = MakeEnemy(100);
    e.enemy->OnVolumeEntered(*first->GetComponent<engine::BoxCollider>());
    first->GetObject().Destroy();
    world.Step();
    EXPECT_EQ(e.enemy->RememberedPlayer(), nullptr);
    e.enemy->OnHit();

    PlayerController* second = MakePlayer(0);
    const float xp0 = Experience();
    e.enemy->OnVolumeEntered(*second->GetComponent<engine::BoxCollider>());
    EXPECT_EQ(e.enemy->RememberedPlayer(), second);
    e.enemy->OnHit();
    EXPECT_FLOAT_EQ(Experience(), xp0 - 30);
}

TEST_F(EnemyTest, ShotsComeFromTheRunStartAboutEveryTwoSecondsPlusAFrame) {
    const std::size_t listeners = InLevelController::RunningState.Count();
    auto e = MakeEnemy<ShootingEnemyObstacle>(100);
    EXPECT_EQ(InLevelController::RunningState.Count(), listeners + 1);
    std::vector<int> shotFrames;
    int frame = 0;
    auto shot = e.enemy->Shot.Subscribe([&] { shotFrames.push_back(frame); });
    for (; frame < 60; ++frame) world.Step();
    EXPECT_TRUE(shotFrames.empty());
    EXPECT_FALSE(e.enemy->IsActive());

    InLevelController::RunningState.Raise();
    const int start = frame;
    for (; frame < start + 400; ++frame) world.Step();
    ASSERT_EQ(shotFrames.size(), 4u);
    EXPECT_EQ(shotFrames[0], start);  // the first frame after the run starts
    for (std::size_t i = 1; i < shotFrames.size(); ++i) {
        const int gap = shotFrames[i] - shotFrames[i - 1];
        EXPECT_GE(gap, 121) << i;  // 2 s at 60 frames a second, plus the frame that raises it
        EXPECT_LE(gap, 122) << i;  // float time may need one more frame to reach 2 s
    }

    // Hidden (its death) it stops; it has also let go of the run-start signal.
    e.object->SetActive(false);
    const std::size_t shots = shotFrames.size();
    for (; frame < start + 700; ++frame) world.Step();
    EXPECT_EQ(shotFrames.size(), shots);
    EXPECT_EQ(InLevelController::RunningState.Count(), listeners);
}

TEST_F(EnemyTest, TheShotClipFiresABackwardBulletThatCostsExperienceWithoutAPush) {
    PlayerController* p = MakePlayer(0);
    auto e = MakeEnemy<ShootingEnemyObstacle>(100, {0, 0, 8});
    e.enemy->SetDamage(12);
    engine::Object* muzzle = world.CreateObject("Muzzle", e.object);
    muzzle->GetTransform().SetLocalPosition({0, 0.5f, -1});
    e.enemy->SetBulletSpawnTransform(muzzle);
    InLevelController::RunningState.Raise();
    const float xp0 = Experience();
    TakeTrace();

    Steps(1);  // Shot: the view fires the trigger
    EXPECT_TRUE(ActiveCopies("EnemyBullet").empty());
    Steps(8);  // the clip reaches its OnShoot event
    auto bullets = ActiveCopies("EnemyBullet");
    ASSERT_EQ(bullets.size(), 1u);
    auto* bullet = bullets[0]->GetComponent<EnemyBulletController>();
    EXPECT_TRUE(bullet->IsActive());
    EXPECT_EQ(bullet->Power(), 12.0f);
    EXPECT_EQ(bullet->MaxTravelDistance(), 10.0f);
    EXPECT_EQ(bullet->StartingPosition(), engine::Vec3(0, 0.5f, 7));
    EXPECT_FALSE(e.enemy->CanShoot());

    // 6.5 units to the character's box at 10 a second.
    Steps(30);
    EXPECT_LT(bullets[0]->GetTransform().Position().z, 7.0f);
    EXPECT_EQ(bullets[0]->GetTransform().Position().x, 0.0f);
    Steps(15);
    EXPECT_FALSE(bullets[0]->ActiveSelf());
    EXPECT_EQ(bullet->Power(), 0.0f);
    EXPECT_EQ(TakeTrace(), (Strings{"TookDamage 12"}));
    EXPECT_FLOAT_EQ(Experience(), xp0 - 12);
    EXPECT_EQ(StateOf(*p), EState::Moving);
}

TEST_F(EnemyTest, AnEnemyBulletGoesBackAtItsRangeAndIgnoresAllButTheCharacter) {
    PlayerController* p = MakePlayer(0);
    auto e = MakeEnemy<ShootingEnemyObstacle>(100, {0, 0, 8});
    engine::Object* muzzle = world.CreateObject("Muzzle", e.object);
    e.enemy->SetBulletSpawnTransform(muzzle);
    // A gate's trigger in between does not stop it.
    Block("Gate", 5);
    e.enemy->OnShoot();
    auto bullets = ActiveCopies("EnemyBullet");
    ASSERT_EQ(bullets.size(), 1u);
    bullets[0]->GetComponent<EnemyBulletController>()->SetupBullet(5, 4);  // shorter than the way
    const float xp0 = Experience();
    TakeTrace();
    Steps(60);
    EXPECT_FALSE(bullets[0]->ActiveSelf());
    EXPECT_NEAR(bullets[0]->GetTransform().Position().z, 4.0f, 0.2f);
    EXPECT_EQ(TakeTrace(), Strings{});
    EXPECT_FLOAT_EQ(Experience(), xp0);
    EXPECT_EQ(StateOf(*p), EState::Idle);
}

TEST_F(EnemyTest, AShotWithoutASpawnPointWarnsOnceAndFiresNothing) {
    engine::ScopedLogCapture log;
    auto e = MakeEnemy<ShootingEnemyObstacle>(100);
    e.enemy->OnShoot();
    e.enemy->OnShoot();
    int lines = 0;
    for (const auto& entry : log.Sink().Entries())
        lines += entry.text.find("bulletSpawnTransform is not set") != std::string::npos;
    EXPECT_EQ(lines, 1);
    EXPECT_TRUE(ActiveCopies("EnemyBullet").empty());
}

}  // namespace
}  // namespace enemy_test
