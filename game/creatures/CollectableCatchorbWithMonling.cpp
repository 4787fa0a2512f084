/*
 * Shows inside the Catchorb the pooled creature that matches the level it would yield. Initialize
 * and each level-up let the base class settle first and then swap: the creature shown goes back to
 * the pool under the tag it came with, and a new one is spawned at the target position.
 * _activeMonling and _activeMonlingTag are set together and record what is still owed to the pool.
 */
#include "game/creatures/CollectableCatchorbWithMonling.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/BaseMonlingBehavior.h"
#include "game/creatures/MonlingTagByLevel.h"

namespace Tavrin::Game::Scripts {

using Models::MonlingTagByLevel;

void CollectableCatchorbWithMonling::Initialize() {
    CollectableCatchorbBehavior::Initialize();
    MoveToMonlingOfCurrentLevel();
}

void CollectableCatchorbWithMonling::OnLevelUp() {
    // The base resets the remaining damage, which the creature level is worked out from, so it
    // must run before the swap. With progress back at 0, level 3 shows the creature of level (3 -
    // 1) x 5 = 10.
    CollectableCatchorbBehavior::OnLevelUp();
    MoveToMonlingOfCurrentLevel();
}

void CollectableCatchorbWithMonling::OnDisabled() {
    if (GetWorld().IsQuitting()) return;
    // Without the pool the creature goes with this Catchorb.
    if (ObjectPool* pool = ExistingPool()) GiveBackActiveMonling(*pool);
}

ObjectPool* CollectableCatchorbWithMonling::ExistingPool() const {
    ObjectPool* pool = GetWorld().FindFirst<ObjectPool>();
    // A pool already being destroyed counts as none, so nothing is handed to it.
    return pool && !pool->IsDestroying() ? pool : nullptr;
}

void CollectableCatchorbWithMonling::GiveBackActiveMonling(ObjectPool& pool) {
    engine::Object* monling = _activeMonling.Get();
    // Cleared first, so a second call can't return the same creature twice.
    _activeMonling = nullptr;
    if (!monling) return;
    if (auto* behaviour = monling->GetComponent<Abstract::BaseMonlingBehavior>()) behaviour->StopForPool();
    pool.ReturnToPool(_activeMonlingTag, monling);
}

void CollectableCatchorbWithMonling::MoveToMonlingOfCurrentLevel() {
    ObjectPool* pool = ExistingPool();
    // The one shown so far goes back to the pool rather than lie switched off here for good.
    if (pool)
        GiveBackActiveMonling(*pool);
    else if (engine::Object* shown = _activeMonling.Get())
        shown->SetActive(false);

    const int level = GetMonlingLevel();
    std::string tag;
    try {
        // Throws for a level without a tag; the old creature is already put away by then, so the
        // Catchorb stays empty.
        tag = MonlingTagByLevel::GetMonlingTagByLevel(level);
    } catch (const Models::MonlingTagKeyError& e) {
        engine::Log::Warning(fmt::format("{0}: {1}; no creature shown", ToString(), e.what()));
        return;
    }
    if (!pool) {
        engine::Log::Warning(
            fmt::format("{0}: no ObjectPool in the scene; no \"{1}\" creature shown", ToString(), tag));
        return;
    }
    engine::Object* parent = _monlingTargetPosition.Get();
    if (!parent) {
        engine::Log::Warning(ToString() + ": _monlingTargetPosition is missing; the creature stands at the Catchorb");
        parent = &GetObject();
    }
    engine::Object* object = pool->SpawnFromPool(tag, parent, true);
    if (!object) return;  // the pool has said why
    _activeMonling = object;
    _activeMonlingTag = tag;
    if (auto* monling = object->GetComponent<Abstract::BaseMonlingBehavior>()) {
        monling->PrepareForUse();
        monling->InvokeModelActiveChanged(false);  // hides its damage label; the model stays
    }
    else
        engine::Log::Warning(
            fmt::format("{0}: the \"{1}\" object '{2}' has no BaseMonlingBehavior", ToString(), tag, object->Name()));
}

}  // namespace Tavrin::Game::Scripts
