/*
 * Keeps the character's model, weapon and animator in step with its level, movement type and
 * weapon state. A level change runs in two stages: SwitchModelToLevel picks the model and points
 * the weapon table at its hands, then OnLevelChanged tells the animator and equips a copy of the
 * matching table entry. The order matters, since the copy takes its attachment parent from the
 * table as the first stage left it. The stored level, movement type and weapon state are the
 * source from which pose, aim weight and animator parameters are set again after each model
 * switch.
 */
#include "game/runner/character/PlayerAnimation.h"

#include <algorithm>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "game/progression/FeatureController.h"

// Nothing is sent to the animator here; a new name is used from the next setter call on, so the
// names belong in place before InitializePlayer.
void PlayerAnimation::SetParameterNames(std::string movementSpeed, std::string attackSpeedMultiplier,
                                        std::string levelChangeTrigger, std::string levelIndex,
                                        std::string isAttacking) {
    _movementSpeedName = std::move(movementSpeed);
    _attackSpeedMultiplierName = std::move(attackSpeedMultiplier);
    _levelChangeTriggerName = std::move(levelChangeTrigger);
    _levelIndexName = std::move(levelIndex);
    _isAttackingName = std::move(isAttacking);
}

void PlayerAnimation::InitializePlayer(int level) {
    if (_isInitialized) return;
    // Reads the table with the level held before the argument is stored, so EquipNewWeapon below
    // has a weapon to holster.
    if (!_levelWeaponPairs.TryGetValue(_currentLevel, _currentWeapon))
        WarnOnce(fmt::format("weapon {0}", _currentLevel),
                 fmt::format("_levelWeaponPairs has no weapon of key {0}; the character starts without one",
                             _currentLevel));
    // Stored before the switch, because SwitchModelToLevel and the weapon choice read the member.
    _currentLevel = level;
    SwitchModelToLevel(_currentLevel);
    OnLevelChanged();
    _currentMovementType = MovementType::Idle;
    SetMovement(_currentMovementType);
    SetIsAttacking(false);
    // OnLevelChanged has just set the trigger; clearing it keeps the first set-up from counting as
    // a level change.
    ResetLevelChangeTrigger();
    // EquipNewWeapon has normally attached the weapon already; this covers the case where it
    // returned early and the starting weapon is still current.
    AttachCurrentWeapon();
    _isInitialized = true;
}

// A band without a table entry returns before anything is touched, so the old model, animator, aim
// constraint and weapon parents stay together as a set.
void PlayerAnimation::SwitchModelToLevel(int /*level*/) {
    const int band = ModelBandOf(_currentLevel);
    Model model;
    if (!_levelModelPairs.TryGetValue(band, model)) {
        WarnOnce(fmt::format("model {0}", band),
                 fmt::format("_levelModelPairs has no model of key {0} (tier {1}); the model stays as it is", band,
                             _currentLevel));
        return;
    }
    _multiAimConstraint = model.multiAimConstraint;
    // Hides the models of all entries, the chosen one included, so that exactly one can be showing
    // after the next step whichever was active before.
    for (const auto& [key, entry] : _levelModelPairs)
        if (engine::Object* o = entry.model.Get()) o->SetActive(false);
    if (engine::Object* o = model.model.Get())
        o->SetActive(true);
    else
        WarnOnce(fmt::format("model object {0}", band), fmt::format("the model of key {0} has no model object", band));
    HangWeaponsOn(model);
    _animator = model.animator;
    if (!_animator)
        WarnOnce(fmt::format("animator {0}", band), fmt::format("the model of key {0} has no animator", band));
    // Must follow the animator assignment: the new model's animator has not received the
    // parameters that were set on the previous one.
    ApplyAnimatorState();
}

// Changes only the parents stored in the table and moves no object. _currentWeapon is a separate
// copy and keeps its old parent until EquipNewWeapon reads the table again.
void PlayerAnimation::HangWeaponsOn(const Model& model) {
    // Every entry is re-hung, so an entry beyond a gap in the keys still follows the model.
    const int count = static_cast<int>(_levelWeaponPairs.Count());
    // EquipNewWeapon clamps by count, so the keys are expected to run from 0 to count - 1. With
    // keys 0, 1 and 3 the count is 3 and key 2 is reported.
    for (int k = 0; k < count; ++k)
        if (!_levelWeaponPairs.ContainsKey(k))
            WarnOnce(fmt::format("weapon {0}", k), fmt::format("_levelWeaponPairs has no weapon of key {0}", k));
    for (auto& [key, weapon] : _levelWeaponPairs) {
        switch (weapon.rootType) {
            case RootType::LeftHand: weapon.weaponAttachmentParent = model.leftHand; break;
            case RootType::Root: weapon.weaponAttachmentParent = model.root; break;
            case RootType::RightHand: weapon.weaponAttachmentParent = model.rightHand; break;
        }
    }
}

void PlayerAnimation::ApplyAnimatorState() {
    const FeatureController* features = FeatureController::instance();
    if (features && features->IsInitialized())
        SetAttackingAnimationSpeed(features->AttackSpeedFeature()->PlayerAttackSpeedMultiplier());
    else
        WarnOnce("features", "no feature values; the attack animation keeps its speed");
    SetMovement(_currentMovementType);
    SetCurrentWeaponPose();
    SetSpineWeight();
    SetAttackingAnimation(_currentWeaponState);
}

void PlayerAnimation::OnLevelChanged() {
    if (engine::Animator* animator = _animator.Get()) {
        // Levels count from 1 while the animator index and weapon keys count from 0: level 3 gives
        // index 2 and weapon key 2.
        animator->SetInteger(_levelIndexName, _currentLevel - 1);
        animator->SetTrigger(_levelChangeTriggerName);
    }
    EquipNewWeapon(_currentLevel - 1);
}

void PlayerAnimation::EquipNewWeapon(int levelToEquip) {
    const int count = static_cast<int>(_levelWeaponPairs.Count());
    if (count == 0) {
        WarnOnce("no weapons", "_levelWeaponPairs is empty; the weapon stays as it is");
        return;
    }
    // A reset to level 0 asks for the weapon below the first; the first one is the nearest.
    const int key = std::max(0, std::min(count - 1, levelToEquip));
    Weapon next;
    // Looked up before the holstering, so a missing entry leaves the present weapon in the hand.
    if (!_levelWeaponPairs.TryGetValue(key, next)) {
        WarnOnce(fmt::format("weapon {0}", key),
                 fmt::format("_levelWeaponPairs has no weapon of key {0}; the weapon stays as it is", key));
        return;
    }
    // Works on _currentWeapon, so it has to run before that is replaced.
    HolsterCurrentWeapon();
    _currentWeapon = std::move(next);
    AttachCurrentWeapon();
    // The pose is local to the parent and is therefore applied after the weapon has been attached.
    SetCurrentWeaponPose();
    SetSpineWeight();
    // Holstering hid the object, even when the clamp picks the same weapon again, as for levels 9
    // and 10 with five weapons.
    if (engine::Object* w = _currentWeapon.weaponTransform.Get()) w->SetActive(true);
    if (engine::Object* spawn = _bulletSpawnTransform.Get())
        spawn->GetTransform().SetLocalPosition(_currentWeapon.bulletSpawnPosition);
    else
        WarnOnce("bullet spawn", "no _bulletSpawnTransform; the bullets start where they did");
}

void PlayerAnimation::SetIsAttacking(bool isAttacking) {
    // Stored first, because the pose and the aim weight below are chosen from the member.
    _currentWeaponState = isAttacking ? WeaponState::Attacking : WeaponState::Idle;
    SetCurrentWeaponPose();
    SetSpineWeight();
    SetAttackingAnimation(_currentWeaponState);
}

void PlayerAnimation::SetCurrentWeaponPose() {
    engine::Object* weapon = _currentWeapon.weaponTransform.Get();
    if (!weapon) return;
    engine::Transform& t = weapon->GetTransform();
    if (_currentWeaponState == WeaponState::Attacking) {
        t.SetLocalPosition(_currentWeapon.weaponAttachmentOffset);
        t.SetLocalEulerAngles(_currentWeapon.weaponAttachmentEulerAngles);
    } else {
        t.SetLocalPosition(_currentWeapon.weaponAttachmentOffsetIdle);
        t.SetLocalEulerAngles(_currentWeapon.weaponAttachmentEulerAnglesIdle);
    }
}

void PlayerAnimation::SetSpineWeight() {
    engine::AimConstraint* constraint = _multiAimConstraint.Get();
    if (!constraint) return;
    // Outside an attack the weight is zero, so the constraint no longer turns the spine.
    constraint->SetWeight(_currentWeaponState == WeaponState::Attacking ? _currentWeapon.spineRigWeight : 0.0f);
}

void PlayerAnimation::SetAttackingAnimation(WeaponState state) {
    if (engine::Animator* animator = _animator.Get())
        animator->SetBool(_isAttackingName, state == WeaponState::Attacking);
}

// Sends the speed to the animator without storing the type; callers set _currentMovementType
// themselves, or the next model switch would bring back the old one.
void PlayerAnimation::SetMovement(MovementType type) {
    float speed = 0;
    if (!_movementSpeedPairs.TryGetValue(type, speed)) {
        WarnOnce(fmt::format("speed {0}", static_cast<int>(type)),
                 fmt::format("_movementSpeedPairs has no speed for movement type {0}; the movement stays as it is",
                             static_cast<int>(type)));
        return;
    }
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(_movementSpeedName, speed);
}

void PlayerAnimation::SetAttackingAnimationSpeed(float speed) {
    if (engine::Animator* animator = _animator.Get()) animator->SetFloat(_attackSpeedMultiplierName, speed);
}

void PlayerAnimation::ResetLevelChangeTrigger() {
    if (engine::Animator* animator = _animator.Get()) animator->ResetTrigger(_levelChangeTriggerName);
}

void PlayerAnimation::AttachCurrentWeapon() {
    engine::Object* weapon = _currentWeapon.weaponTransform.Get();
    if (!weapon) return;
    engine::Object* parent = _currentWeapon.weaponAttachmentParent.Get();
    if (!parent) {
        WarnOnce(fmt::format("parent {0}", static_cast<int>(_currentWeapon.weaponType)),
                 fmt::format("weapon '{0}' has no attachment parent; it stays where it is", weapon->Name()));
        return;
    }
    weapon->GetTransform().SetParent(parent);
}

void PlayerAnimation::HolsterCurrentWeapon() {
    engine::Object* weapon = _currentWeapon.weaponTransform.Get();
    if (!weapon) return;
    if (engine::Object* bag = _weaponBagTransform.Get())
        weapon->GetTransform().SetParent(bag);
    else
        WarnOnce("weapon bag", "no _weaponBagTransform; holstered weapons stay where they are, hidden");
    weapon->SetActive(false);
}

void PlayerAnimation::SetLevel(int level) {
    _currentLevel = level;
    SwitchModelToLevel(level);
    OnLevelChanged();
}

void PlayerAnimation::SetIsMoving(bool isMoving) {
    _currentMovementType = isMoving ? MovementType::Walk : MovementType::Idle;
    SetMovement(_currentMovementType);
}

void PlayerAnimation::SpeedUpMovement() {
    // The modulus is 5, one more than Sprint: Run (3) gives 4, Sprint (4) gives 5 % 5 = 0, which
    // is Idle.
    const int next = (static_cast<int>(_currentMovementType) + 1) % (static_cast<int>(MovementType::Sprint) + 1);
    _currentMovementType = static_cast<MovementType>(next);
    SetMovement(_currentMovementType);
}

// Leaves out SwitchModelToLevel, so the visible model stays; the animator index becomes -1 and the
// weapon falls back to key 0.
void PlayerAnimation::ResetLevel() {
    _currentLevel = 0;
    OnLevelChanged();
}

void PlayerAnimation::WarnOnce(std::string_view key, std::string_view text) {
    // The key identifies the fault and the text is not compared. Keys are kept as long as this
    // object lives, so a fault that returns later stays silent.
    if (std::find(_warned.begin(), _warned.end(), key) != _warned.end()) return;
    _warned.emplace_back(key);
    engine::Log::Warning(fmt::format("{0}: {1}", _ownerName, text));
}
