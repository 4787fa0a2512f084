#pragma once

#include <cstddef>
#include <type_traits>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Object.h"

namespace engine {

// Type tests for the UI's walks, which ask every component of every element what it is several
// times a frame. Whether a component is a T depends on its type alone, so the answer is kept on
// its type (in the slots the world's own lookups use, with the same meaning) and a test is an
// index rather than a dynamic_cast.
template <class T>
bool IsComponentOf(const Component& c) {
    auto& known = c.Type().lookupMatches;
    const auto slot = static_cast<std::size_t>(detail::LookupSlot<T>());
    if (known.size() <= slot) known.resize(slot + 1, -1);
    signed char& m = known[slot];
    if (m < 0) m = dynamic_cast<const T*>(&c) != nullptr ? 1 : 0;
    return m == 1;
}

template <class T>
T* ComponentAs(Component* c) {
    static_assert(std::is_base_of_v<Component, T>);
    return c && IsComponentOf<T>(*c) ? static_cast<T*>(c) : nullptr;
}

// Object::GetComponent<T>, by the kept answers.
template <class T>
T* FirstComponentOf(const Object& o) {
    for (const auto& c : o.Components()) {
        T* t = ComponentAs<T>(c.get());
        if (!t) continue;
        // One on its way out may be skipped by the object's own lookup: let it decide.
        return t->IsDestroying() ? o.GetComponent<T>() : t;
    }
    return nullptr;
}

// The first enabled T on the object that is not being destroyed.
template <class T>
T* EnabledComponentOf(const Object& o) {
    for (const auto& c : o.Components())
        if (T* t = ComponentAs<T>(c.get()); t && t->Enabled() && !t->IsDestroying()) return t;
    return nullptr;
}

}  // namespace engine
