/*
 * Drives a queue creature's animation, its shots and its reuse through the pool.
 * PlayAttackAnimation starts the attack; the clip's events then come back as FireProjectile, which
 * sends off a pooled bullet, and CompleteAnimationCycle, which tells the listeners. Damage and
 * range are worked out afresh for each shot from the feature and upgrade controllers, so they read
 * 0 until those are ready. PrepareForUse resets the creature for its next user by way of
 * StopForPool.
 */
#include "game/creatures/BaseMonlingBehavior.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/core/ObjectPool.h"
#include "game/progression/FeatureController.h"
#include "game/progression/UpgradeController.h"
#include "game/runner/shooting/PlayerBulletController.h"

namespace Tavrin::Game::Scripts::Abstract {

namespace {
// Looked up without making one: a damage label must not create the game's controllers.
const FeatureController* Features(const engine::World& world) {
    // A controller that exists but isn't initialized counts as absent, so neither damage nor range
    // is read too early.
    const FeatureController* features = world.FindFirst<FeatureController>();
    return features && features->IsInitialized() ? features : nullptr;
}
}  // namespace

engine::Animator* BaseMonlingBehavior::AnimatorFor(const char* what) const {
    engine::Animator* animator = _monlingAnimator.Get();
    // Once per creature: the queue sets the running flag on every creature at every start.
    if (!animator && !_warnedNoAnimator)
        engine::Log::Warning(fmt::format("{0}.{1}: _monlingAnimator is missing", ToString(), what));
    // Finding an animator clears the flag, so losing it again later gives a new warning.
    _warnedNoAnimator = !animator;
    return animator;
}

void BaseMonlingBehavior::PlayAttackAnimation(float attackSpeedMultiplier) {
    engine::Animator* animator = AnimatorFor("PlayAttackAnimation");
    if (!animator) return;
    // The speed goes in before the trigger, so the attack starts at its new pace: a multiplier of
    // 0 sends 1, and 0.5 sends 1.5.
    animator->SetFloat("AttackSpeed", attackSpeedMultiplier + 1);
    animator->SetTrigger("Attack");
}

void BaseMonlingBehavior::FireProjectile() {
    const engine::Object* origin = _shootingOriginTransform.Get();
    if (!origin) {
        engine::Log::Warning(ToString() + ".FireProjectile: _shootingOriginTransform is missing; no shot");
        return;
    }
    ObjectPool* pool = ObjectPool::instance();
    engine::Object* bulletObject =
        pool ? pool->SpawnFromPool("PlayerBullet", origin->GetTransform().Position(), engine::math::Identity(), true)
             : nullptr;
    if (!bulletObject) return;
    auto* bullet = bulletObject->GetComponent<PlayerBulletController>();
    if (!bullet) {
        engine::Log::Warning(
            fmt::format("{0}.FireProjectile: the \"PlayerBullet\" object '{1}' has no PlayerBulletController", ToString(),
                        bulletObject->Name()));
        bulletObject->SetActive(false);
        return;
    }
    bullet->SetupBullet(GetAttackDamage(), GetAttackRange(), _bulletTag);
}

void BaseMonlingBehavior::CompleteAnimationCycle() {
    CompletedAnimationCycle.Raise(this);
    ModelActiveChanged.Raise(false);
}

float BaseMonlingBehavior::GetAttackDamage() const {
    // The features are only checked here, not read: the number itself comes from the upgrades, and
    // is 0 when no upgrade controller is registered.
    if (!Features(GetWorld())) return 0;
    const UpgradeController* upgrades = UpgradeController::Existing();
    return upgrades ? upgrades->GetSpesificLevelCoef(EFeature::VimbleUpgrade, _monlingLevel) : 0.0f;
}

float BaseMonlingBehavior::GetAttackRange() const {
    const FeatureController* features = Features(GetWorld());
    return features ? features->RangeFeature()->AttackRange() : 0.0f;
}

void BaseMonlingBehavior::SetIsRunning(bool running) {
    if (engine::Animator* animator = AnimatorFor("SetIsRunning")) animator->SetBool("IsRunning", running);
}

void BaseMonlingBehavior::SetLevel(int level) {
    // Stored first, so a LevelChanged listener that calls GetLevel reads the new value; setting
    // the same level again still raises the event.
    _monlingLevel = level;
    LevelChanged.Raise();
}

void BaseMonlingBehavior::SetModelActive(bool active) {
    if (engine::Object* model = _monlingModel.Get())
        model->SetActive(active);
    else
        engine::Log::Warning(ToString() + ".SetModelActive: _monlingModel is missing");
    ModelActiveChanged.Raise(active);
}

void BaseMonlingBehavior::StopForPool() {
    engine::Tweens::Kill(GetTransform());
    if (engine::Object* model = _monlingModel.Get()) engine::Tweens::Kill(model->GetTransform());
    StopAllRoutines();
    CancelAllInvokes();
}

void BaseMonlingBehavior::PrepareForUse() {
    // Must come first: a scale tween left running would overwrite the size set below.
    StopForPool();
    GetTransform().SetLocalScale(engine::Vec3(1));
    SetModelActive(true);
}

bool BaseMonlingBehavior::GetIsModelActive() const {
    const engine::Object* model = _monlingModel.Get();
    return model && model->ActiveInHierarchy();
}

}  // namespace Tavrin::Game::Scripts::Abstract
