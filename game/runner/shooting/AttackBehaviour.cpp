/*
 * Turns an attack event into one pooled bullet armed with the current feature values. Attack goes
 * through Shoot, which checks the spawn point and the features, takes a bullet from the pool by
 * tag and sets it up. Each failed step returns null, leaving no active bullet behind.
 */
#include "game/runner/shooting/AttackBehaviour.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/core/ObjectPool.h"
#include "game/progression/FeatureController.h"
#include "game/runner/shooting/PlayerBulletController.h"
#include "game/runner/tuning/PlayerConfiguration.h"

namespace {
// Null until the controller exists and is initialised; the getters below then fall back to power
// 0, range 0 and tier 1.
const FeatureController* Features() {
    const FeatureController* features = FeatureController::instance();
    return features && features->IsInitialized() ? features : nullptr;
}
}  // namespace

float AttackBehaviour::GetPower() const {
    const FeatureController* f = Features();
    return f ? f->AttackPowerFeature()->AttackPower() : 0.0f;
}

float AttackBehaviour::GetAttackRange() const {
    const FeatureController* f = Features();
    return f ? f->RangeFeature()->AttackRange() : 0.0f;
}

std::string_view AttackBehaviour::GetExplosionParticleTag() const {
    const FeatureController* f = Features();
    // Tier 5 still gives "PrimalBullet", tier 6 gives "AdvancedBullet".
    return ParticleTagForTier(f ? f->ExperienceFeature()->Tier() : 1);
}

void AttackBehaviour::Attack() {
    if (_canAttack) Shoot();
}

PlayerBulletController* AttackBehaviour::Shoot() {
    const engine::Transform* spawn = _playerConfig->BulletSpawnTransform();
    if (!spawn) {
        engine::Log::Warning("AttackBehaviour: the character's _bulletSpawnTransform is missing; no shot");
        return nullptr;
    }
    // Checked before the pool is touched, since the getters' fallbacks would arm the bullet with
    // zero power and range.
    if (!Features()) {
        engine::Log::Warning("AttackBehaviour: no feature values to arm a bullet with; no shot");
        return nullptr;
    }
    ObjectPool* pool = ObjectPool::instance();
    engine::Object* bulletObject =
        pool ? pool->SpawnFromPool(_bulletTag, spawn->Position(), engine::math::Identity(), true) : nullptr;
    if (!bulletObject) return nullptr;
    auto* bullet = bulletObject->GetComponent<PlayerBulletController>();
    if (!bullet) {
        engine::Log::Warning(fmt::format("AttackBehaviour: the \"{0}\" object '{1}' has no PlayerBulletController",
                                         _bulletTag, bulletObject->Name()));
        bulletObject->SetActive(false);  // back to the pool rather than standing in the scene
        return nullptr;
    }
    // Both getters are virtual, so a subclass can change what the bullet carries without touching
    // this method.
    const float power = GetPower();
    const float range = GetAttackRange();
    bullet->SetupBullet(power, range, GetExplosionParticleTag());
    return bullet;
}
