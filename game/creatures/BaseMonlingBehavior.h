#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/creatures/Offsets.h"

namespace Tavrin::Game::Scripts::Abstract {

// Every creature template of the queue: its level, model, animator and the shots it fires.
class BaseMonlingBehavior : public engine::Component {
public:
    engine::Event<BaseMonlingBehavior*> CompletedAnimationCycle;
    engine::Event<bool> ModelActiveChanged;
    engine::Event<> LevelChanged;

    virtual void Attack(float attackSpeedMultiplier) = 0;

    // Animator float "AttackSpeed" := multiplier + 1, then the trigger "Attack".
    void PlayAttackAnimation(float attackSpeedMultiplier);
    void Shoot(float attackSpeedMultiplier) { PlayAttackAnimation(attackSpeedMultiplier); }
    // Clip event: one pooled "PlayerBullet" from the shooting origin.
    void FireProjectile();
    // Clip event: the attack cycle is over.
    void CompleteAnimationCycle();

    // 0 until the feature values exist; then the creature upgrade's coefficient at this level.
    float GetAttackDamage() const;
    // The character's shot range (0 without the feature values).
    float GetAttackRange() const;

    void SetIsRunning(bool running);
    void SetLevel(int level);
    void SetModelActive(bool active);
    void InvokeModelActiveChanged(bool active) { ModelActiveChanged.Raise(active); }
    bool GetIsModelActive() const;

    // Giving back to the pool: the tweens, routines and delayed calls its last user started stop
    // here, so they don't go on shrinking or moving it for the next one.
    void StopForPool();
    // Every hand-out from the pool: full size, model shown, whatever the last user left.
    void PrepareForUse();

    int GetLevel() const { return _monlingLevel; }
    const Offsets& GetOffsets() const { return _offsets; }
    void SetOffsets(const Offsets& offsets) { _offsets = offsets; }
    const std::string& GetBulletTag() const { return _bulletTag; }
    void SetBulletTag(std::string tag) { _bulletTag = std::move(tag); }
    bool GetIsMonlingBoss() const { return _isMonlingBoss; }
    void SetIsMonlingBoss(bool boss) { _isMonlingBoss = boss; }

    engine::Object* MonlingModel() const { return _monlingModel.Get(); }
    void SetMonlingModel(engine::Object* model) { _monlingModel = model; }
    void SetShootingOrigin(engine::Object* origin) { _shootingOriginTransform = origin; }
    engine::Animator* MonlingAnimator() const { return _monlingAnimator.Get(); }
    void SetMonlingAnimator(engine::Animator* animator) { _monlingAnimator = animator; }

    // The pool tag this creature was taken out under a parent with; empty when it still belongs
    // to its tag's rotation (deactivating it is then enough to give it back).
    const std::string& PoolTag() const { return _poolTag; }
    void SetPoolTag(std::string tag) { _poolTag = std::move(tag); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_monlingModel", _monlingModel);
        ar.Field("_shootingOriginTransform", _shootingOriginTransform);
        ar.Field("_monlingAnimator", _monlingAnimator);
        ar.Field("_bulletTag", _bulletTag);
        ar.Field("_offsets", _offsets);
        ar.Field("_monlingLevel", _monlingLevel);
        ar.Field("_isMonlingBoss", _isMonlingBoss);
    }

private:
    engine::Animator* AnimatorFor(const char* what) const;

    engine::Ref<engine::Object> _monlingModel;
    engine::Ref<engine::Object> _shootingOriginTransform;
    engine::Ref<engine::Animator> _monlingAnimator;
    std::string _bulletTag;
    Offsets _offsets;
    int _monlingLevel = 1;
    bool _isMonlingBoss = false;
    std::string _poolTag;
    mutable bool _warnedNoAnimator = false;
};

}  // namespace Tavrin::Game::Scripts::Abstract
