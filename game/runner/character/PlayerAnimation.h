#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AimConstraint.h"
#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/runner/character/LevelModelPair.h"
#include "game/runner/character/LevelWeaponPair.h"
#include "game/runner/character/MovementType.h"
#include "game/runner/character/MovementTypeSpeedPair.h"
#include "game/runner/character/Weapon.h"
#include "game/runner/character/WeaponState.h"

// The character's looks per tier: the model of the tier band, the weapon of the tier, and the
// animator's movement and attack parameters and the aim rig's weight. Held by PlayerView, which
// initialises it once from its creation hook; tier changes switch model and weapon from then on.
// Missing table entries and scene references are warned about and skipped.
class PlayerAnimation {
public:
    // Tier bands of the model table: tiers 1-4, 5-7, 8 and above.
    static int ModelBandOf(int level) { return level < 5 ? 0 : (level <= 7 ? 1 : 2); }

    // Once only: the current weapon starts as the entry of the current level (0 for a new
    // character), then model, weapon and animator follow the level; idle, not attacking.
    void InitializePlayer(int level);
    // Shows the model of the current level's band (the argument is not read, the band comes from
    // the current level), hangs every weapon entry on that model and re-applies the animator state.
    void SwitchModelToLevel(int level);
    // Animator level index and trigger, then the weapon of the current level.
    void OnLevelChanged();
    // Holsters the current weapon and equips the entry min(count - 1, levelToEquip), never below 0.
    void EquipNewWeapon(int levelToEquip);
    void SetIsAttacking(bool isAttacking);
    void SetCurrentWeaponPose();
    void SetSpineWeight();
    void SetAttackingAnimation(WeaponState state);
    void SetMovement(MovementType type);
    void SetAttackingAnimationSpeed(float speed);
    void ResetLevelChangeTrigger();
    void AttachCurrentWeapon();
    void HolsterCurrentWeapon();
    const std::string& GetBulletTag() const { return _currentWeapon.bulletTag; }

    // Not used by the game itself.
    void SetLevel(int level);
    void SetIsMoving(bool isMoving);
    // The next movement type in order; Sprint wraps to Idle.
    void SpeedUpMovement();
    void ResetLevel();

    int CurrentLevel() const { return _currentLevel; }
    void SetCurrentLevel(int level) { _currentLevel = level; }
    MovementType CurrentMovementType() const { return _currentMovementType; }
    void SetCurrentMovementType(MovementType type) { _currentMovementType = type; }
    WeaponState CurrentWeaponState() const { return _currentWeaponState; }
    const Weapon& CurrentWeapon() const { return _currentWeapon; }
    bool IsInitialized() const { return _isInitialized; }
    // Null when the active model has none (or it is gone).
    engine::Animator* GetAnimator() const { return _animator.Get(); }
    engine::AimConstraint* GetMultiAimConstraint() const { return _multiAimConstraint.Get(); }

    // Scene data, reachable for set-up in code.
    MovementTypeSpeedPair& MovementSpeedPairs() { return _movementSpeedPairs; }
    LevelWeaponPair& LevelWeaponPairs() { return _levelWeaponPairs; }
    LevelModelPair& LevelModelPairs() { return _levelModelPairs; }
    void SetWeaponBagTransform(engine::Object* o) { _weaponBagTransform = o; }
    void SetBulletSpawnTransform(engine::Object* o) { _bulletSpawnTransform = o; }
    void SetParameterNames(std::string movementSpeed, std::string attackSpeedMultiplier, std::string levelChangeTrigger,
                           std::string levelIndex, std::string isAttacking);
    // Who the warnings name.
    void SetOwnerName(std::string name) { _ownerName = std::move(name); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_weaponBagTransform", _weaponBagTransform);
        ar.Field("_bulletSpawnTransform", _bulletSpawnTransform);
        ar.Field("_movementSpeedName", _movementSpeedName);
        ar.Field("_movementSpeedPairs", _movementSpeedPairs);
        ar.Field("_attackSpeedMultiplierName", _attackSpeedMultiplierName);
        ar.Field("_levelChangeTriggerName", _levelChangeTriggerName);
        ar.Field("_levelIndexName", _levelIndexName);
        ar.Field("_isAttackingName", _isAttackingName);
        ar.Field("_levelWeaponPairs", _levelWeaponPairs);
        ar.Field("_levelModelPairs", _levelModelPairs);
    }

private:
    void HangWeaponsOn(const Model& model);
    void ApplyAnimatorState();
    // Each distinct fault is reported once per character, so a missing entry met on every state
    // change does not flood the log.
    void WarnOnce(std::string_view key, std::string_view text);

    engine::Ref<engine::Object> _weaponBagTransform;
    engine::Ref<engine::Object> _bulletSpawnTransform;
    std::string _movementSpeedName;
    MovementTypeSpeedPair _movementSpeedPairs;
    std::string _attackSpeedMultiplierName;
    std::string _levelChangeTriggerName;
    std::string _levelIndexName;
    std::string _isAttackingName;
    LevelWeaponPair _levelWeaponPairs;
    LevelModelPair _levelModelPairs;
    // Taken from the active model.
    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::AimConstraint> _multiAimConstraint;
    int _currentLevel = 0;
    MovementType _currentMovementType = MovementType::Idle;
    WeaponState _currentWeaponState = WeaponState::Idle;
    Weapon _currentWeapon;
    bool _isInitialized = false;

    std::string _ownerName = "PlayerAnimation";
    std::vector<std::string> _warned;
};
