/*
 * Puts a creature of a chosen level into a chosen place of the character's queue on a debug
 * request. AddMonling finds the queue, checks the slot, turns the level into a tag and then takes
 * a creature from the pool; a step that fails ends the request with a warning. The creature is
 * prepared hidden, and the queue's ReplaceMonlingAtIndex gives it its parent, position and
 * visibility.
 */
#include "game/creatures/DebugMonlingAdder.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "game/core/ObjectPool.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/creatures/MonlingTagByLevel.h"
#include "game/runner/character/PlayerController.h"
#include "game/shell/DebugOptions.h"

namespace Tavrin::Game::Scripts {

void DebugMonlingAdder::Install() {
    DebugOptions::SetAddMonlingHandler([](int level, int slot) {
        // The world is looked up at each use, so the handler holds no pointer to one that has
        // gone.
        if (engine::World* world = engine::World::Current()) AddMonling(*world, level, slot);
    });
}

MonlingQueueController* DebugMonlingAdder::FindPlayerQueue(engine::World& world) {
    // Only the character's own queue: any other queue in the world is not the one the player sees.
    engine::Object* player = world.FindWithTag("Player");
    PlayerController* controller = player ? player->GetComponent<PlayerController>() : nullptr;
    return controller ? controller->GetMonlingQueue() : nullptr;
}

bool DebugMonlingAdder::AddMonling(engine::World& world, int monlingLevel, int slot) {
    MonlingQueueController* queue = FindPlayerQueue(world);
    if (!queue) {
        engine::Log::Warning("AddMonling: the character has no creature queue");
        return false;
    }
    // Refused before a creature is taken from the pool for it.
    const std::size_t size = queue->MonlingQueue().size();
    // Slots run from 0 to size - 1: a queue of 6 takes 0 to 5, and an empty one refuses every
    // slot.
    if (slot < 0 || static_cast<std::size_t>(slot) >= size) {
        engine::Log::Warning(fmt::format("AddMonling: no place {0} in the character's queue of {1}", slot, size));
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
    // Spawned without a parent it stays in its tag's rotation, so the failure paths below just
    // switch it off and need no ReturnToPool.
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
    // Set before it joins, as the queue compares levels to find its weakest creature.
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
