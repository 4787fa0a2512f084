#pragma once

#include <vector>

#include "engine/core/World.h"

namespace app {

// The world's components of a type (World::FindAll), into a buffer kept for the next call, so
// that the bot's lookups allocate nothing frame after frame. Read the result before the next
// lookup of the same type.
template <class T>
const std::vector<T*>& Lookup(const engine::World& world, bool includeInactive = false) {
    static std::vector<T*> found = [] {
        std::vector<T*> v;
        v.reserve(1024);  // more than a level holds of any one type
        return v;
    }();
    world.FindAll(found, includeInactive);
    return found;
}

}  // namespace app
