/*
 * Takes effects from the shared object pool, places them and starts a timed routine that hands
 * each one back. The timed spawns end in `GiveBackAfter`, which runs `DisableVFX` on the pool; the
 * overload without a duration skips that step. The variants that take a transform or a percentage
 * reduce to the basic ones. No state is kept here: the routine carries its own effect handle, tag
 * and delay. A missing pool gives null, so callers must check the result before using it.
 */
#include "game/runner/effects/VFXSpawner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/ObjectPool.h"
#include "game/runner/effects/ExplosionVFX.h"

void VFXSpawner::GiveBackAfter(engine::Object* effect, const std::string& tag, float duration) {
    ObjectPool* pool = ObjectPool::instance();
    if (!effect || !pool) return;
    // The pool runs the routine, not the effect, so the wait is not tied to the effect's own
    // object. The handle made here lets the routine notice that the effect was destroyed
    // meanwhile.
    pool->StartRoutine(DisableVFX(engine::Ref<engine::Object>(effect), tag, duration));
}

// The parameters are taken by value because the coroutine outlives the call that started it. A
// reference to the tag would dangle after the first wait, since `SpawnExplosion` passes on a local
// string.
engine::Routine VFXSpawner::DisableVFX(engine::Ref<engine::Object> effect, std::string tag, float duration) {
    co_yield engine::WaitSeconds(duration);
    // Looked up again after the wait, as the pool may have gone in the meantime.
    ObjectPool* pool = ObjectPool::instance();
    // Gone with its parent (a gate hit under a destroyed gate): nothing to give back.
    if (!effect || !pool) co_return;
    pool->ReturnToPool(tag, effect.Get());
}

engine::Object* VFXSpawner::SpawnExplosion(std::string_view particleName, const engine::Vec3& position,
                                           const engine::Vec3& eulerAngles, float duration) {
    ObjectPool* pool = ObjectPool::instance();
    if (!pool) return nullptr;
    const std::string tag = kExplosionTag;
    // Taken with the last argument false and activated only further down, so that the recolouring
    // is done before the effect shows. The other spawns pass true because they have nothing to set
    // up first.
    engine::Object* effect = pool->SpawnFromPool(tag, position, eulerAngles, false);
    if (!effect) return nullptr;
    effect->GetTransform().SetPosition(position);
    // A missing component is not a failure: the effect is still shown, timed and returned, only
    // with the colours it already has.
    if (auto* explosion = effect->GetComponent<ExplosionVFX>())
        explosion->SetupExplosion(particleName);
    else
        engine::Log::Warning(fmt::format("VFXSpawner: the \"{0}\" effect '{1}' has no ExplosionVFX; it keeps its colours",
                                         tag, effect->Name()));
    effect->SetActive(true);
    GiveBackAfter(effect, tag, duration);
    return effect;
}

engine::Object* VFXSpawner::SpawnVFX(const std::string& tag, const engine::Vec3& position, const engine::Quat& rotation,
                                     float duration) {
    ObjectPool* pool = ObjectPool::instance();
    engine::Object* effect = pool ? pool->SpawnFromPool(tag, position, rotation, true) : nullptr;
    if (!effect) return nullptr;
    effect->GetTransform().SetPosition(position);
    GiveBackAfter(effect, tag, duration);
    return effect;
}

// Only the position of `at` is used; the rotation comes from the separate argument, and the effect
// does not follow `at` afterwards.
engine::Object* VFXSpawner::SpawnVFX(const std::string& tag, const engine::Transform& at, const engine::Quat& rotation,
                                     float duration) {
    return SpawnVFX(tag, at.Position(), rotation, duration);
}

engine::Object* VFXSpawner::SpawnVFX(const std::string& tag, const engine::Vec3& position,
                                     const engine::Vec3& eulerAngles, float duration) {
    ObjectPool* pool = ObjectPool::instance();
    engine::Object* effect = pool ? pool->SpawnFromPool(tag, position, eulerAngles, true) : nullptr;
    if (!effect) return nullptr;
    effect->GetTransform().SetPosition(position);
    GiveBackAfter(effect, tag, duration);
    return effect;
}

// The offset is local, so it turns and scales with the parent, and the effect moves along with it.
// If the parent is destroyed before the time is up, the effect goes too and `DisableVFX` finds an
// empty handle.
engine::Object* VFXSpawner::SpawnVFX(const std::string& tag, engine::Transform& parent, const engine::Vec3& offset,
                                     float duration) {
    ObjectPool* pool = ObjectPool::instance();
    engine::Object* effect = pool ? pool->SpawnFromPool(tag, &parent.GetObject(), true) : nullptr;
    if (!effect) return nullptr;
    effect->GetTransform().SetLocalPosition(offset);
    GiveBackAfter(effect, tag, duration);
    return effect;
}

// Takes just the local position of `localAt`; its rotation and scale are ignored.
engine::Object* VFXSpawner::SpawnVFX(const std::string& tag, engine::Transform& parent,
                                     const engine::Transform& localAt, float duration) {
    return SpawnVFX(tag, parent, localAt.LocalPosition(), duration);
}

engine::Object* VFXSpawner::SpawnVFX(const std::string& tag, const engine::Transform& at, const engine::Quat& rotation) {
    ObjectPool* pool = ObjectPool::instance();
    return pool ? pool->SpawnFromPool(tag, at.Position(), rotation, true) : nullptr;
}

engine::Object* VFXSpawner::SpawnCertainVFXRandomly(const std::string& tag, const engine::Transform& at,
                                                    const engine::Quat& rotation, float duration,
                                                    int spawnChancePercentage) {
    // The roll comes before the pool is touched, so a failed roll takes no effect out of it. Null
    // therefore means either a failed roll or no effect available.
    if (!IsDiceRollSuccesfull(spawnChancePercentage)) return nullptr;
    return SpawnVFX(tag, at, rotation, duration);
}

engine::Object* VFXSpawner::SpawnCertainVFXRandomly(const std::string& tag, engine::Transform& parent,
                                                    const engine::Transform& localAt, float duration,
                                                    int spawnChancePercentage) {
    if (!IsDiceRollSuccesfull(spawnChancePercentage)) return nullptr;
    return SpawnVFX(tag, parent, localAt, duration);
}

// Without a current world there is no random source and the roll fails. For example, 30 succeeds
// on draws 1 to 29 and fails on 30 to 99.
bool VFXSpawner::IsDiceRollSuccesfull(int spawnChancePercentage) {
    engine::World* world = engine::World::Current();
    if (!world) return false;
    return world->GetRandom().Range(1, 100) < spawnChancePercentage;
}
