#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "game/core/ObjectPool.h"
#include "game/shell/InLevelController.h"
#include "tests/game/runner/character/CharViewFixture.h"

namespace charview_test {
namespace {

bool Has(const std::vector<std::string>& trace, const std::string& line) {
    return std::find(trace.begin(), trace.end(), line) != trace.end();
}

// A knock-back tints the character for exactly as long as it lasts (longer than its number),
// and shows the damage as a negative number riding along over the character.
TEST_F(CharViewTest, KnockBackTintsUntilItEnds) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    player->GetTransform().SetPosition({1, 0, 4});
    InLevelController::RunningState.Raise();
    controller->GetKnockedBack(5);
    EXPECT_EQ(BodyColor(), kDamagedColor);
    ASSERT_EQ(Numbers().size(), 1u);
    const engine::DamageNumber& n = Numbers().front();
    EXPECT_EQ(n.number, -5.0f);
    EXPECT_EQ(n.follow.Get(), player);
    EXPECT_EQ(n.anchor, (engine::Vec3{1, 1, 4}));

    int frames = 0;
    for (; frames < 240 && !Has(trace, "FinishedDamaged"); ++frames) {
        ASSERT_EQ(BodyColor(), kDamagedColor) << "frame " << frames;
        world.Step();
    }
    ASSERT_TRUE(Has(trace, "FinishedDamaged"));
    EXPECT_GT(frames, 45) << "the tint outlasts the 0.5 s number";
    EXPECT_EQ(BodyColor(), kBodyColor);
}

// An enemy bullet tints for the lifetime of its number, in real time (the game is paused here);
// a second hit restarts the wait.
TEST_F(CharViewTest, EnemyBulletTintsForTheLifetimeOfItsNumberInRealTime) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    world.GetTime().SetTimeScale(0);
    controller->TakeDamage(3);
    EXPECT_EQ(BodyColor(), kDamagedColor);
    ASSERT_EQ(Numbers().size(), 1u);
    EXPECT_EQ(Numbers().front().number, -3.0f);
    Steps(25);
    EXPECT_EQ(BodyColor(), kDamagedColor);
    Steps(10);
    EXPECT_EQ(BodyColor(), kBodyColor);

    controller->TakeDamage(1);
    Steps(18);
    controller->TakeDamage(1);
    Steps(18);  // 0.6 s after the first of the two
    EXPECT_EQ(BodyColor(), kDamagedColor);
    Steps(18);
    EXPECT_EQ(BodyColor(), kBodyColor);
}

TEST_F(CharViewTest, EnemyBulletWithoutNumberTemplateTintsForAFixedSecond) {
    engine::ScopedLogCapture log;
    MakeCharacter({.hitVfx = false});
    controller->TakeDamage(3);
    EXPECT_EQ(BodyColor(), kDamagedColor);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no _takeHitVFX"));
    Steps(50);
    EXPECT_EQ(BodyColor(), kDamagedColor);
    Steps(20);
    EXPECT_EQ(BodyColor(), kBodyColor);
}

// Half a second in, the colour the scene shows counts as the unhurt one; a tint showing by then
// does not.
TEST_F(CharViewTest, UnhurtColourIsTakenAgainHalfASecondAfterTheFirstFrame) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    const engine::Color repainted{0.9f, 0.8f, 0.1f, 1.0f};
    world.Step();
    body->MaterialInstance().SetColor(repainted);
    Steps(40);
    EXPECT_EQ(view->OriginalColor(), repainted);
    controller->TakeDamage(1);
    Steps(40);
    EXPECT_EQ(BodyColor(), repainted);
}

TEST_F(CharViewTest, KnockBackDuringTheFirstHalfSecondIsNotTakenForTheUnhurtColour) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    world.Step();
    controller->GetKnockedBack(2);
    for (int i = 0; i < 240 && !Has(trace, "FinishedDamaged"); ++i) world.Step();
    ASSERT_TRUE(Has(trace, "FinishedDamaged"));
    EXPECT_EQ(view->OriginalColor(), kBodyColor);
    EXPECT_EQ(BodyColor(), kBodyColor);
}

// The label moves to the character's x on drag events only, keeping its height and depth; it
// shows the experience in its plain number form.
TEST_F(CharViewTest, YearLabelFollowsTheCharactersXOnlyOnDrag) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    player->GetTransform().SetPosition({2, 0, 7});
    world.Step();
    EXPECT_EQ(yearUI->GetTransform().Position(), (engine::Vec3{0, 3, 2}));
    InputController::Dragging.Raise({500, 900, 0});
    EXPECT_EQ(yearUI->GetTransform().Position(), (engine::Vec3{2, 3, 2}));

    features->ExperienceFeature()->SetExperience(12.5f);
    EXPECT_EQ(yearText->Text(), "12.5");
    features->ExperienceFeature()->SetExperience(100);
    EXPECT_EQ(yearText->Text(), "100");
}

TEST_F(CharViewTest, UpgradeBurstPlaysAtTheCharacterForOneSecond) {
    engine::ScopedLogCapture log;
    auto* pool = world.CreateObject("ObjectPool")->AddComponent<ObjectPool>();
    engine::Object* burst = world.CreateObject("UpgradedTemplate");
    burst->SetActive(false);
    pool->pools = {{"UpgradedVFX", burst, 1}};
    MakeCharacter();
    player->GetTransform().SetPosition({-1, 0, 3});
    world.Step();  // the pool fills
    FeatureController::Upgraded.Raise();
    std::vector<engine::Object*> shown;
    for (engine::Object* c : pool->GetTransform().Children())
        if (c->ActiveSelf()) shown.push_back(c);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->GetTransform().Position(), (engine::Vec3{-1, 0, 3}));
    EXPECT_TRUE(engine::math::NearlyEqual(shown[0]->GetTransform().Rotation(), engine::math::Euler({270, 0, 0})));
    Steps(55);
    EXPECT_TRUE(shown[0]->ActiveSelf());
    Steps(10);
    EXPECT_FALSE(shown[0]->ActiveSelf());
}

// Disabled, the view follows nothing; enabled again, it follows everything again.
TEST_F(CharViewTest, DisabledViewFollowsNoSignalUntilEnabledAgain) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    player->GetTransform().SetPosition({2, 0, 0});
    view->SetEnabled(false);
    PlayerController::TookDamage.Raise(1);
    controller->GetKnockedBack(1);
    InputController::Dragging.Raise({0, 0, 0});
    features->ExperienceFeature()->SetExperience(150);
    SetTier(4);
    EXPECT_EQ(BodyColor(), kBodyColor);
    EXPECT_TRUE(Numbers().empty());
    EXPECT_EQ(yearUI->GetTransform().Position().x, 0.0f);
    EXPECT_EQ(yearText->Text(), "");
    EXPECT_EQ(ActiveWeapon(), 0);

    for (int i = 0; i < 240 && !Has(trace, "FinishedDamaged"); ++i) world.Step();
    view->SetEnabled(true);
    PlayerController::TookDamage.Raise(1);
    EXPECT_EQ(BodyColor(), kDamagedColor);
    InputController::Dragging.Raise({0, 0, 0});
    EXPECT_EQ(yearUI->GetTransform().Position().x, 2.0f);
    SetTier(5);
    EXPECT_EQ(ActiveWeapon(), 4);
    controller->GetKnockedBack(1);
    EXPECT_EQ(Numbers().size(), 2u);
}

// Pending colour restores and the controller's machine may outlive the view, or the view the
// controller: neither order touches freed memory.
TEST_F(CharViewTest, ViewOrControllerGoingFirstIsSafe) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    controller->TakeDamage(1);
    controller->GetKnockedBack(1);
    world.Destroy(view);
    Steps(90);
    EXPECT_EQ(BodyColor(), kDamagedColor);  // nobody left to restore it

    MakeCharacter();
    engine::Ref<PlayerView> second(view);
    world.Destroy(controller);
    world.Step();
    view->SetEnabled(false);
    view->SetEnabled(true);
    SetTier(6);
    PlayerController::TookDamage.Raise(1);
    Steps(60);
    ASSERT_TRUE(second);
    EXPECT_EQ(ActiveWeapon(), 4);
    EXPECT_EQ(BodyColor(), kBodyColor);
}

}  // namespace
}  // namespace charview_test
