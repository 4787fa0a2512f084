/*
 * Builds a complete character for view tests on top of CharacterTest: models, weapons, tinted
 * body, damage numbers and experience label. MakeCharacter creates the player inactive, wires the
 * parts that CharacterOptions asks for, then activates it and starts the trace. Tests change the
 * tier or raise signals and read the outcome through ActiveBand, ActiveWeapon, BodyColor and
 * Numbers. The tier ladder is replaced in SetUp, before a character exists, so that SetTier can
 * turn a tier into experience by a plain multiplication.
 */
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/DamageNumberEffect.h"
#include "engine/render/DamageNumbers.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Label.h"
#include "game/progression/ExperienceRequirements.h"
#include "game/runner/character/CharacterViewTypes.h"
#include "game/runner/character/PlayerView.h"
#include "game/shell/InputController.h"
#include "tests/game/runner/character/CharacterFixture.h"

namespace charview_test {

inline constexpr engine::Color kBodyColor{0.2f, 0.4f, 0.6f, 1.0f};
inline constexpr engine::Color kDamagedColor{1.0f, 0.0f, 0.0f, 1.0f};
// The animator speed of each movement type: 10 x its value.
inline float SpeedOf(MovementType type) { return 10.0f * static_cast<float>(type); }

// One model of the character: its object, bones, aim rig and animator.
struct ModelRig {
    engine::Object* object = nullptr;
    engine::Object* rightHand = nullptr;
    engine::Object* leftHand = nullptr;
    engine::Object* root = nullptr;
    engine::Animator* animator = nullptr;
    engine::AimConstraint* constraint = nullptr;

    engine::Object* Bone(RootType type) const {
        // Right hand is the fallback: a type other than LeftHand or Root ends up there.
        return type == RootType::LeftHand ? leftHand : type == RootType::Root ? root : rightHand;
    }
};

// What the scene normally wires; each piece can be left out to show the view copes without it.
struct CharacterOptions {
    // Weapons get keys 0 to 4, and tier t shows weapon t - 1: tier 1 shows weapon 0 and tier 5
    // shows weapon 4.
    int weapons = 5;
    bool models = true;
    bool controller = true;
    bool renderer = true;
    bool hitVfx = true;
    bool yearLabel = true;
    int tier = 1;  // the experience tier when the character is created
};

// The character test's world and feature values, a tier ladder of 100 experience per tier, and a
// character whose view drives three models (tier bands), a weapon per tier in a bag, a tinted
// body, a damage-number template and an experience label. Weapon k hangs from the right hand,
// the left hand and the root in turn, fires "Bullet{k}" and has poses and weights built from k.
class CharViewTest : public character_test::CharacterTest {
protected:
    void SetUp() override {
        // Must come first: it creates the feature controller whose requirements are changed below.
        CharacterTest::SetUp();
        RegisterCharacterViewTypes();
        // The getter hands out a const pointer, so the cast is what lets the fixture write its own
        // ladder into it.
        auto* req = const_cast<ExperienceRequirements*>(features->GetExperienceRequirements());
        // Tier t starts at 100 x t, for tiers 1 to 10. An experience of 150 is therefore still
        // tier 1.
        for (int t = 1; t <= 10; ++t) req->tierXpRequirements[t] = 100.0f * static_cast<float>(t);
    }

    void SetTier(int tier) {
        // Tier 4 becomes 400 experience. Tiers outside 1 to 10 have no entry written by SetUp.
        features->ExperienceFeature()->SetExperience(100.0f * static_cast<float>(tier));
        // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs
        // on.
        ASSERT_EQ(features->ExperienceFeature()->Tier(), tier);
    }

    // Makes each weapon's values differ by k, so a pose taken from the wrong weapon shows. For k =
    // 4: tag "Bullet4", spawn depth 5, root type 4 % 3 = 1, offset (4, 1, 0), turn 40 about y and
    // rig weight 0.5. The idle pose flips the offset's height and turns about x instead of y, so
    // the two poses can be told apart as well.
    static Weapon WeaponEntry(int k, engine::Object* object) {
        Weapon w;
        w.weaponType = static_cast<weaponType>(k % 10);
        w.bulletTag = fmt::format("Bullet{0}", k);
        w.weaponTransform = object;
        w.bulletSpawnPosition = {0, 0, static_cast<float>(k + 1)};
        w.rootType = static_cast<RootType>(k % 3);
        w.weaponAttachmentOffset = {static_cast<float>(k), 1, 0};
        w.weaponAttachmentEulerAngles = {0, 10.0f * static_cast<float>(k), 0};
        w.weaponAttachmentOffsetIdle = {static_cast<float>(k), -1, 0};
        w.weaponAttachmentEulerAnglesIdle = {10.0f * static_cast<float>(k), 0, 0};
        // Reaches 1.0 at k = 9; a larger k would give a weight above 1.
        w.spineRigWeight = 0.1f * static_cast<float>(k + 1);
        return w;
    }

    std::shared_ptr<engine::AnimatorController> Controller() {
        auto c = std::make_shared<engine::AnimatorController>();
        c->name = "PlayerAnimator";
        // These names must match the ones MakeCharacter passes to SetParameterNames.
        c->parameters = {{"MoveSpeed", engine::AnimatorParameterType::Float},
                         {"AttackSpeed", engine::AnimatorParameterType::Float},
                         {"LevelUp", engine::AnimatorParameterType::Trigger},
                         {"Level", engine::AnimatorParameterType::Int},
                         {"IsAttacking", engine::AnimatorParameterType::Bool}};
        c->states.push_back({"Locomotion"});
        return c;
    }

    PlayerView* MakeCharacter(const CharacterOptions& o = {}) {
        // Set before the view exists, so the view starts at this tier and does not see a tier
        // change.
        if (o.tier > 1) SetTier(o.tier);
        player = world.CreateObject("Player");
        player->SetTag("Player");
        // Stays inactive until the end of the method, so the view and controller are not activated
        // half wired.
        player->SetActive(false);
        player->AddComponent<engine::BoxCollider>();
        engine::Object* modelRoot = world.CreateObject("ModelRoot", player);
        // Optional pointers are assigned only when their option is on. On a first call, an option
        // left off leaves its pointer null, and the view is given that null controller.
        if (o.controller) {
            controller = player->AddComponent<PlayerController>();
            controller->PlayerConfiguration().SetPlayerTransform(player);
            controller->PlayerConfiguration().SetModelTransform(modelRoot);
            controller->SetMonlingQueue(queue);
        }
        view = player->AddComponent<PlayerView>();
        view->SetPlayerController(controller);
        view->SetDamagedColor(kDamagedColor);
        PlayerAnimation& anim = view->PlayerAnimation();
        anim.SetParameterNames("MoveSpeed", "AttackSpeed", "LevelUp", "Level", "IsAttacking");
        // Relies on the movement types running without gaps from 0 to Sprint; a type placed after
        // Sprint would get no speed.
        for (int t = 0; t <= static_cast<int>(MovementType::Sprint); ++t)
            anim.MovementSpeedPairs().Add(static_cast<MovementType>(t), SpeedOf(static_cast<MovementType>(t)));

        if (o.renderer) {
            body = world.CreateObject("Body", modelRoot)->AddComponent<engine::MeshRenderer>();
            // Set before activation, so this is the colour the view finds as the unhurt one.
            body->MaterialInstance().SetColor(kBodyColor);
            view->SetSkinnedMeshRenderer(body);
        }
        if (o.models) {
            // One controller asset is shared by the three animators.
            auto controllerAsset = Controller();
            for (int b = 0; b < 3; ++b) {
                ModelRig& m = models[static_cast<std::size_t>(b)];
                m.object = world.CreateObject(fmt::format("Model{0}", b), modelRoot);
                m.rightHand = world.CreateObject(fmt::format("RightHand{0}", b), m.object);
                m.leftHand = world.CreateObject(fmt::format("LeftHand{0}", b), m.object);
                m.root = world.CreateObject(fmt::format("Root{0}", b), m.object);
                m.animator = m.object->AddComponent<engine::Animator>();
                m.animator->SetController(controllerAsset);
                m.constraint = m.object->AddComponent<engine::AimConstraint>();
                // The key is the band number, 0 to 2, which ActiveBand reports as well.
                anim.LevelModelPairs().Add(
                    b, Model{m.object, m.rightHand, m.leftHand, m.root, m.constraint, m.animator});
            }
        }
        bag = world.CreateObject("WeaponBag", player);
        spawn = world.CreateObject("BulletSpawn", player);
        anim.SetWeaponBagTransform(bag);
        anim.SetBulletSpawnTransform(spawn);
        // A test may make a second character; the list then holds only the new one's weapons.
        weapons.clear();
        for (int k = 0; k < o.weapons; ++k) {
            // Stored in the bag hidden, as the scene keeps them.
            weapons.push_back(world.CreateObject(fmt::format("Weapon{0}", k), bag));
            weapons.back()->SetActive(false);
            anim.LevelWeaponPairs().Add(k, WeaponEntry(k, weapons.back()));
        }
        if (o.hitVfx) {
            hitVfx = world.CreateObject("TakeHitVFX")->AddComponent<engine::DamageNumberEffect>();
            // Tests count on this value: at 60 steps a second it is 30 steps, so the tint of a
            // bullet hit still shows after 25 and is gone after 35.
            hitVfx->Style().lifetime = 0.5f;
            view->SetTakeHitVFX(hitVfx);
        }
        if (o.yearLabel) {
            yearUI = world.CreateObject("YearUI");
            // Each coordinate is different, so a test can see that a drag changes x and leaves
            // height 3 and depth 2 alone.
            yearUI->GetTransform().SetPosition({0, 3, 2});
            yearText = world.CreateObject("YearText", yearUI)->AddComponent<engine::Label>();
            view->SetYearText(yearText);
            view->SetYearUI(yearUI);
        }
        player->SetActive(true);
        // Subscribed after activation, so signals raised while the character starts are not in the
        // trace.
        if (controller) Trace(*controller);
        return view;
    }

    // The model whose object is active, or -1 (none or several).
    int ActiveBand() const {
        int band = -1;
        // Needs a character made with models on, since it reads the object of each rig.
        for (int b = 0; b < 3; ++b)
            if (models[static_cast<std::size_t>(b)].object->ActiveSelf()) {
                // A second active model makes the answer -1, so a switch that leaves the old model
                // showing is caught.
                if (band != -1) return -1;
                band = b;
            }
        return band;
    }
    // The weapon whose object is active, or -1 (none or several).
    int ActiveWeapon() const {
        int found = -1;
        // With no weapons the loop does not run and the answer is -1.
        for (std::size_t k = 0; k < weapons.size(); ++k)
            if (weapons[k]->ActiveSelf()) {
                if (found != -1) return -1;
                found = static_cast<int>(k);
            }
        return found;
    }
    // Needs a character made with the renderer on; otherwise body is null.
    engine::Color BodyColor() { return body->MaterialInstance().GetColor(); }
    const std::vector<engine::DamageNumber>& Numbers() { return world.GetSystem<engine::DamageNumbers>().Active(); }

    // The world owns the objects and components behind these pointers. A test that destroys one
    // must not use its pointer afterwards.
    engine::Object* player = nullptr;
    PlayerController* controller = nullptr;
    PlayerView* view = nullptr;
    engine::MeshRenderer* body = nullptr;
    std::array<ModelRig, 3> models{};
    engine::Object* bag = nullptr;
    engine::Object* spawn = nullptr;
    std::vector<engine::Object*> weapons;
    engine::DamageNumberEffect* hitVfx = nullptr;
    engine::Object* yearUI = nullptr;
    engine::Label* yearText = nullptr;
};

}  // namespace charview_test
