#include "game/creatures/DebugMonlingAdder.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/MonlingTagByLevel.h"
#include "game/shell/DebugOptions.h"

namespace Tavrin::Game::Scripts {

void DebugMonlingAdder::Install() {
    DebugOptions::SetAddMonlingHandler([](int level, int slot) {
        if (engine::World* world = engine::World::Current()) AddMonling(*world, level, slot);
    });
}

MonlingQueueController* DebugMonlingAdder::FindPlayerQueue(engine::World& world) {
    if (engine::Object* player = world.FindWithTag("Player"))
        if (auto* queue = player->GetComponentInChildren<MonlingQueueController>(true)) return queue;
    return world.FindFirst<MonlingQueueController>();
}

bool DebugMonlingAdder::AddMonling(engine::World& world, int monlingLevel, int slot) {
    MonlingQueueController* queue = FindPlayerQueue(world);
    if (!queue) {
        engine::Log::Warning("AddMonling: the character has no creature queue");
        return false;
    }
    std::string tag;
    try {
        tag = Models::MonlingTagByLevel::GetMonlingTagByLevel(monlingLevel);
    } catch (const Models::MonlingTagKeyError& e) {
        engine::Log::Warning(fmt::format("AddMonling: {0}", e.what()));
        return false;
    }
    ObjectPool* pool = world.FindFirst<ObjectPool>();
    engine::Object* object =
        pool ? pool->SpawnFromPool(tag, engine::Vec3(0), engine::math::Identity(), true) : nullptr;
    if (!object) {
        engine::Log::Warning(fmt::format("AddMonling: no \"{0}\" creature from the pool", tag));
        return false;
    }
    auto* monling = object->GetComponent<Abstract::BaseMonlingBehavior>();
    if (!monling) {
        engine::Log::Warning(fmt::format("AddMonling: the \"{0}\" object '{1}' has no BaseMonlingBehavior", tag,
                                         object->Name()));
        object->SetActive(false);
        return false;
    }
    monling->SetLevel(monlingLevel);
    monling->SetModelActive(false);
    if (!queue->ReplaceMonlingAtIndex(monling, slot)) {
        // Not left standing at the origin: it goes back to its tag's rotation.
        object->SetActive(false);
        return false;
    }
    return true;
}

}  // namespace Tavrin::Game::Scripts
