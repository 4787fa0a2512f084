/*
 * Checks how a character's looks follow its tier and its run: which model and weapon show, how the
 * weapon is held and what the animator is told. A tier change picks a model band and a weapon key,
 * hangs the weapon from a bone of the active model and passes its bullet tag on to the
 * controller's attack behaviour. Starting or ending the run switches the pose, spine weight and
 * movement speed. The last tests cover tables with missing entries, a view with nothing wired, and
 * loading from scene data.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/SceneLoader.h"
#include "game/shell/InLevelController.h"
#include "tests/game/runner/character/CharViewFixture.h"

namespace charview_test {
namespace {

// Tiers count from 1, bands and weapons from 0. Tier 7 would use weapon 6, but the table of five
// caps it at 4.
struct TierCase {
    int tier;
    int band;
    int weapon;
};

// Adds a parameter to the fixture, so that one test body runs for each row of the table below.
class TierLooksTest : public CharViewTest, public ::testing::WithParamInterface<TierCase> {};

// Everything the tier decides: model band, its animator and aim rig, the weapon (five of them for
// ten tiers), where it hangs, the bullet spawn point, the shot maker's bullet tag, the animator's
// level index and trigger; the weapon it replaced goes back into the bag, hidden.
TEST_P(TierLooksTest, TierChangeShowsItsBandModelAndWeapon) {
    engine::ScopedLogCapture log;  // the feature controller has no tier stats here
    const TierCase c = GetParam();
    MakeCharacter();
    const PlayerAnimation& anim = view->PlayerAnimation();
    // The character starts at tier 1 with the first weapon, so there is something to replace in
    // the change below.
    ASSERT_EQ(ActiveWeapon(), 0);
    EXPECT_FALSE(models[0].animator->GetBool("LevelUp"));  // the start resets the trigger

    SetTier(c.tier);
    EXPECT_EQ(ActiveBand(), c.band);
    const ModelRig& m = models[static_cast<std::size_t>(c.band)];
    EXPECT_EQ(anim.GetAnimator(), m.animator);
    EXPECT_EQ(anim.GetMultiAimConstraint(), m.constraint);
    // The animator's level counts from 0: tier 8 is sent as 7.
    EXPECT_EQ(m.animator->GetInteger("Level"), c.tier - 1);
    EXPECT_TRUE(m.animator->GetBool("LevelUp"));

    ASSERT_EQ(ActiveWeapon(), c.weapon);
    const Weapon& w = anim.CurrentWeapon();
    // The view's current weapon must be the very object that is shown, not merely an entry with
    // equal values.
    EXPECT_EQ(w.weaponTransform.Get(), weapons[static_cast<std::size_t>(c.weapon)]);
    // The parent must be a bone of the new band's model; a weapon left on the old model would be
    // hidden along with it.
    EXPECT_EQ(weapons[static_cast<std::size_t>(c.weapon)]->GetTransform().ParentObject(), m.Bone(w.rootType));
    EXPECT_EQ(spawn->GetTransform().LocalPosition(), w.bulletSpawnPosition);
    // The tag follows the weapon and not the tier, so tiers 5, 7, 8 and 10 all shoot "Bullet4".
    EXPECT_EQ(controller->GetAttackBehaviour()->BulletTag(), fmt::format("Bullet{0}", c.weapon));
    // With weapon 0 still in the hand nothing has been replaced, so there would be no weapon to
    // look for in the bag.
    if (c.weapon != 0) {
        EXPECT_EQ(weapons[0]->GetTransform().ParentObject(), bag);
        EXPECT_FALSE(weapons[0]->ActiveSelf());
    }
}

// The rows sit on both sides of the band edges, 4 to 5 and 7 to 8, and include the last tier. The
// lambda names the cases Tier2, Tier4 and so on, since gtest wants names of letters and digits.
INSTANTIATE_TEST_SUITE_P(Tiers, TierLooksTest,
                         ::testing::Values(TierCase{2, 0, 1}, TierCase{4, 0, 3}, TierCase{5, 1, 4}, TierCase{7, 1, 4},
                                           TierCase{8, 2, 4}, TierCase{10, 2, 4}),
                         [](const auto& info) { return fmt::format("Tier{0}", info.param.tier); });

TEST_F(CharViewTest, CharacterStartsWithTheLooksOfItsTierAtCreation) {
    engine::ScopedLogCapture log;
    // With ten weapons the cap does not apply, so tier 6 gets its own weapon 5.
    MakeCharacter({.weapons = 10, .tier = 6});
    EXPECT_EQ(ActiveBand(), 1);
    EXPECT_EQ(ActiveWeapon(), 5);
    EXPECT_EQ(weapons[5]->GetTransform().ParentObject(), models[1].Bone(RootType::Root));  // 5 % 3
    EXPECT_EQ(controller->GetAttackBehaviour()->BulletTag(), "Bullet5");
    EXPECT_EQ(models[1].animator->GetInteger("Level"), 5);
    // Looks applied at creation are not a level-up, so the trigger must not be left set.
    EXPECT_FALSE(models[1].animator->GetBool("LevelUp"));
    EXPECT_EQ(models[1].animator->GetFloat("MoveSpeed"), SpeedOf(MovementType::Idle));
    EXPECT_FALSE(models[1].animator->GetBool("IsAttacking"));
}

// Each weapon hangs from the bone its root type names, of whichever model is showing.
TEST_F(CharViewTest, WeaponsHangFromTheBoneOfTheirRootTypeOnTheActiveModel) {
    engine::ScopedLogCapture log;
    MakeCharacter({.weapons = 10});
    // Three tiers from each band, so that each model is asked for all three bones: keys 7, 8 and
    // 9, for example, give the remainders 1, 2 and 0. The order also jumps from band 2 back to
    // band 1.
    for (int tier : {1, 2, 3, 8, 9, 10, 5, 6, 7}) {
        SetTier(tier);
        const ModelRig& m = models[static_cast<std::size_t>(PlayerAnimation::ModelBandOf(tier))];
        const Weapon& w = view->PlayerAnimation().CurrentWeapon();
        EXPECT_EQ(w.rootType, static_cast<RootType>((tier - 1) % 3)) << "tier " << tier;
        EXPECT_EQ(weapons[static_cast<std::size_t>(tier - 1)]->GetTransform().ParentObject(), m.Bone(w.rootType))
            << "tier " << tier;
    }
}

// Running means walking and attacking: the attacking pose with the weapon's spine weight; the run's
// end goes back to idle: the idle pose, no spine weight, idle speed.
TEST_F(CharViewTest, RunningAttacksWithTheAttackingPoseAndIdleLowersTheWeapon) {
    engine::ScopedLogCapture log;
    // Tier 3 means band 0 and weapon 2, and neither changes in this test, so the references below
    // stay on the right objects.
    MakeCharacter({.tier = 3});
    const ModelRig& m = models[0];
    const engine::Transform& weapon = weapons[2]->GetTransform();
    // Builds the table entry for weapon 2 again, so the pose is compared with the fixture's values
    // and not with what the view stores.
    const Weapon expected = WeaponEntry(2, weapons[2]);
    // Checks all that differs between the two poses at once: offset, rotation, spine weight, the
    // animator's flag and the weapon state.
    auto expectPose = [&](bool attacking) {
        EXPECT_EQ(weapon.LocalPosition(),
                  attacking ? expected.weaponAttachmentOffset : expected.weaponAttachmentOffsetIdle);
        const engine::Vec3 euler =
            attacking ? expected.weaponAttachmentEulerAngles : expected.weaponAttachmentEulerAnglesIdle;
        EXPECT_TRUE(engine::math::NearlyEqual(weapon.LocalRotation(), engine::math::Euler(euler)));
        EXPECT_FLOAT_EQ(m.constraint->Weight(), attacking ? expected.spineRigWeight : 0.0f);
        EXPECT_EQ(m.animator->GetBool("IsAttacking"), attacking);
        EXPECT_EQ(view->PlayerAnimation().CurrentWeaponState(), attacking ? WeaponState::Attacking : WeaponState::Idle);
    };
    expectPose(false);

    InLevelController::RunningState.Raise();
    expectPose(true);
    EXPECT_EQ(m.animator->GetFloat("MoveSpeed"), SpeedOf(MovementType::Walk));

    // Re-enabling the character while it runs picks up the running looks again.
    view->PlayerAnimation().SetIsAttacking(false);
    player->SetActive(false);
    player->SetActive(true);
    expectPose(true);

    // Ending the run through the controller must reach the view, which is not told directly.
    controller->Deactivate();
    expectPose(false);
    EXPECT_EQ(m.animator->GetFloat("MoveSpeed"), SpeedOf(MovementType::Idle));
    EXPECT_EQ(view->PlayerAnimation().CurrentMovementType(), MovementType::Idle);
}

// A tier change while running carries the running state over to the new model's animator and rig.
TEST_F(CharViewTest, NewModelTakesOverAttackSpeedMovementAndAttackState) {
    engine::ScopedLogCapture log;
    MakeCharacter();
    InLevelController::RunningState.Raise();
    features->AttackSpeedFeature()->SetAttackSpeedFromUpgradeLevel(50);
    const float multiplier = features->AttackSpeedFeature()->PlayerAttackSpeedMultiplier();
    // A new animator could show a multiplier of 1 by default, so the test is only worth something
    // with another value.
    ASSERT_NE(multiplier, 1.0f);
    EXPECT_FLOAT_EQ(models[0].animator->GetFloat("AttackSpeed"), multiplier);

    // From band 0 to band 2: the animator and rig checked below have not been in use before, so
    // their values must come from the change itself.
    SetTier(8);
    const ModelRig& m = models[2];
    EXPECT_FLOAT_EQ(m.animator->GetFloat("AttackSpeed"), multiplier);
    EXPECT_EQ(m.animator->GetFloat("MoveSpeed"), SpeedOf(MovementType::Walk));
    EXPECT_TRUE(m.animator->GetBool("IsAttacking"));
    // Tier 8 is capped at weapon 4. Only the weight of the entry is read, so it needs no weapon
    // object.
    EXPECT_FLOAT_EQ(m.constraint->Weight(), WeaponEntry(4, nullptr).spineRigWeight);
}

TEST_F(CharViewTest, MovementHelpersStepThroughTheTypesAndResetEquipsTheFirstWeapon) {
    engine::ScopedLogCapture log;
    MakeCharacter({.tier = 4});
    PlayerAnimation& anim = view->PlayerAnimation();
    const engine::Animator& animator = *models[0].animator;
    anim.SetIsMoving(true);
    EXPECT_EQ(animator.GetFloat("MoveSpeed"), SpeedOf(MovementType::Walk));
    // The list begins after Walk and ends at Idle: a speed-up from Sprint wraps round to the
    // start.
    for (MovementType next : {MovementType::Jog, MovementType::Run, MovementType::Sprint, MovementType::Idle}) {
        anim.SpeedUpMovement();
        EXPECT_EQ(anim.CurrentMovementType(), next);
        EXPECT_EQ(animator.GetFloat("MoveSpeed"), SpeedOf(next));
    }
    // Level 0 has no weapon of its own (key -1): the first one stands in.
    anim.ResetLevel();
    EXPECT_EQ(anim.CurrentLevel(), 0);
    EXPECT_EQ(ActiveWeapon(), 0);
    EXPECT_EQ(anim.GetBulletTag(), "Bullet0");
    EXPECT_EQ(animator.GetInteger("Level"), -1);

    // Level 9 gives band 2 and key 8, which the five weapons cap at 4.
    anim.SetLevel(9);
    EXPECT_EQ(ActiveBand(), 2);
    EXPECT_EQ(ActiveWeapon(), 4);
}

// Tables with holes: the character keeps what it has, warns once per hole and never reads past
// the table.
TEST_F(CharViewTest, MissingTableEntriesAreWarnedAndSkipped) {
    engine::ScopedLogCapture log;
    MakeCharacter({.weapons = 4});
    PlayerAnimation& anim = view->PlayerAnimation();
    // Removing keys leaves holes and does not shift the rest: the weapon table now holds keys 0, 1
    // and 3.
    anim.LevelModelPairs().Remove(1);
    anim.LevelWeaponPairs().Remove(2);

    // The key is the smaller of tier - 1 and the count - 1: both are 2 here, the key just removed.
    SetTier(3);  // band 0 is there, weapon key 2 is not
    EXPECT_EQ(ActiveBand(), 0);
    EXPECT_EQ(ActiveWeapon(), 0);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no weapon of key 2"));

    // The models and the weapons are looked up separately, so two warnings are possible from one
    // change.
    SetTier(6);  // band 1 is missing; weapon key min(2, 5) = 2 is missing too
    EXPECT_EQ(ActiveBand(), 0);
    EXPECT_EQ(ActiveWeapon(), 0);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no model of key 1"));

    // Key 3 sits past the hole (the table counts three entries) and still follows the models.
    SetTier(9);
    EXPECT_EQ(ActiveBand(), 2);
    EXPECT_EQ(anim.LevelWeaponPairs()[3].weaponAttachmentParent.Get(), models[2].Bone(RootType::RightHand));

    // With no entries left there is no key to cap to, so the empty table has a warning of its own
    // and the weapon in hand stays.
    anim.LevelWeaponPairs().Clear();
    SetTier(10);
    EXPECT_EQ(ActiveWeapon(), 0);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "_levelWeaponPairs is empty"));
    // Counts only warnings that mention PlayerView, because other parts of the scene log to the
    // same capture.
    auto viewWarnings = [&] {
        return std::count_if(log.Sink().Entries().begin(), log.Sink().Entries().end(), [](const auto& e) {
            return e.level == engine::LogLevel::Warning && e.text.find("PlayerView") != std::string::npos;
        });
    };
    const auto warnings = viewWarnings();
    // The tier is already 10, so it goes to 9 and back to run the lookups again with the same
    // holes.
    SetTier(9);
    SetTier(10);
    EXPECT_EQ(viewWarnings(), warnings) << "each hole is reported once";
}

// Without a weapon to name one, the shots keep the tag they had rather than losing it.
TEST_F(CharViewTest, NoWeaponLeavesTheShotMakersTagAsItWas) {
    engine::ScopedLogCapture log;
    // An empty weapon table from the start, so no tag was ever taken from a weapon.
    MakeCharacter({.weapons = 0});
    // Sets the tag by hand before the tier change, which is the moment it could be overwritten.
    controller->SetBulletTag("PlayerBullet");
    SetTier(5);
    EXPECT_EQ(controller->GetAttackBehaviour()->BulletTag(), "PlayerBullet");
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no bulletTag"));
}

// A character with nothing wired: no controller, models, renderer, effects or label. Every signal
// the view follows still passes without harm.
TEST_F(CharViewTest, ViewWithoutSceneReferencesSurvivesEverySignal) {
    engine::ScopedLogCapture log;
    MakeCharacter({.weapons = 0, .models = false, .controller = false, .renderer = false, .hitVfx = false,
                   .yearLabel = false});
    // Raises the signals one after another: tier change, damage, drag, upgrade and attack speed,
    // then a level reset by direct call.
    SetTier(6);
    PlayerController::TookDamage.Raise(2);
    InputController::Dragging.Raise({1, 2, 0});
    FeatureController::Upgraded.Raise();
    features->AttackSpeedFeature()->SetAttackSpeedFromUpgradeLevel(20);
    view->PlayerAnimation().ResetLevel();
    // Steps on for 90 frames, so that anything started by the signals and spread over time also
    // runs without its references.
    Steps(90);
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no _playerController"));
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no _skinnedMeshRenderer"));
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no _takeHitVFX"));
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Warning, "no _yearUI"));
    // Missing references may warn, but neither errors nor exceptions may be logged.
    EXPECT_EQ(log.Sink().Count(engine::LogLevel::Error) + log.Sink().Count(engine::LogLevel::Exception), 0);
}

TEST_F(CharViewTest, ViewAndItsTablesReadFromSceneData) {
    engine::ScopedLogCapture log;
    // Set before the load, so that the fixture's feature object carries over into the loaded
    // scene.
    features->GetObject().SetPersistent();
    // The tables are written as two lists, m_keys and m_values, paired by position. Enum keys and
    // values are given by name, and references by the ids of objects or components, many of which
    // come later in the text. Models 1 and 2 leave out their bones, which must not fail the load.
    ASSERT_TRUE(engine::SceneLoader::LoadText(world, R"({"objects": [
        {"name": "Player", "id": "player", "tag": "Player", "components": [
            {"type": "PlayerController", "id": "controller"},
            {"type": "PlayerView", "fields": {
                "_playerController": "controller",
                "_skinnedMeshRenderer": "body",
                "_damagedColor": {"r": 1, "g": 0, "b": 0, "a": 1},
                "_takeHitVFX": "hit",
                "_yeartext": "yearText",
                "_yearUI": "yearUI",
                "_playerAnimation": {
                    "_weaponBagTransform": "bag",
                    "_bulletSpawnTransform": "spawn",
                    "_movementSpeedName": "MoveSpeed",
                    "_movementSpeedPairs": {"m_keys": ["Idle", "Walk"], "m_values": [0, 1.5]},
                    "_levelWeaponPairs": {"m_keys": [0, 1], "m_values": [
                        {"weaponType": "Rock", "bulletTag": "RockBullet", "weaponTransform": "rock",
                         "rootType": "LeftHand", "spineRigWeight": 0.3},
                        {"weaponType": "Axe", "bulletTag": "AxeBullet", "weaponTransform": "axe",
                         "rootType": "Root", "weaponAttachmentOffset": [0, 1, 0]}]},
                    "_levelModelPairs": {"m_keys": [0, 1, 2], "m_values": [
                        {"model": "m0", "leftHand": "m0left", "root": "m0root"},
                        {"model": "m1"}, {"model": "m2"}]}}}}],
         "children": [
            {"name": "Body", "components": [{"type": "MeshRenderer", "id": "body"}]},
            {"name": "Bag", "id": "bag", "children": [
                {"name": "Rock", "id": "rock", "active": false}, {"name": "Axe", "id": "axe", "active": false}]},
            {"name": "Spawn", "id": "spawn"},
            {"name": "M0", "id": "m0", "children": [
                {"name": "M0Left", "id": "m0left"}, {"name": "M0Root", "id": "m0root"}]},
            {"name": "M1", "id": "m1"}, {"name": "M2", "id": "m2"}]},
        {"name": "Hit", "components": [{"type": "DamageNumberEffect", "id": "hit", "fields": {"lifetime": 0.25}}]},
        {"name": "YearUI", "id": "yearUI", "children": [
            {"name": "YearText", "components": [{"type": "Label", "id": "yearText"}]}]}]})",
                                              "CharViewScene.json"))
        << (log.Sink().Entries().empty() ? "" : log.Sink().Entries().back().text);
    auto* v = world.FindFirst<PlayerView>();
    ASSERT_NE(v, nullptr);
    PlayerAnimation& anim = v->PlayerAnimation();
    // The counts are asserted first, because the checks below index into the tables.
    ASSERT_EQ(anim.LevelWeaponPairs().Count(), 2u);
    ASSERT_EQ(anim.LevelModelPairs().Count(), 3u);
    EXPECT_EQ(anim.MovementSpeedPairs()[MovementType::Walk], 1.5f);
    EXPECT_EQ(anim.LevelWeaponPairs()[1].weaponType, weaponType::Axe);
    // Tier 1 at creation: the rock in the first model's left hand, its tag on the shot maker.
    EXPECT_EQ(anim.GetBulletTag(), "RockBullet");
    // The rock is inactive in the text and is found here because it was equipped and shown; the
    // lookup of the hidden axe below finds nothing.
    EXPECT_EQ(world.Find("Rock")->GetTransform().ParentObject(), world.Find("M0Left"));
    EXPECT_EQ(world.FindFirst<PlayerController>()->GetAttackBehaviour()->BulletTag(), "RockBullet");
    EXPECT_FALSE(world.Find("Axe"));  // holstered, hidden
    // The axe is not equipped, yet its attachment parent is already the bone of its root type on
    // the active model.
    EXPECT_EQ(anim.LevelWeaponPairs()[1].weaponAttachmentParent.Get(), world.Find("M0Root"));
}

// An unknown name fails the whole load rather than falling back to a default, and the error quotes
// the name so that it can be found in the data.
TEST_F(CharViewTest, SceneDataRejectsUnknownEnumNames) {
    engine::ScopedLogCapture log;
    EXPECT_FALSE(engine::SceneLoader::LoadText(world, R"({"objects": [{"name": "Player", "components": [
        {"type": "PlayerView", "fields": {"_playerAnimation": {
            "_movementSpeedPairs": {"m_keys": ["Crawl"], "m_values": [1]}}}}]}]})",
                                               "BadCharView.json"));
    EXPECT_TRUE(log.Sink().Contains(engine::LogLevel::Error, "Crawl"));
}

}  // namespace
}  // namespace charview_test
