#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace engine {

class Component;

// Bits of the hooks a component type overrides; the loop only calls those.
enum HookBits : std::uint32_t {
    kHookCreate = 1u << 0,
    kHookEnabled = 1u << 1,
    kHookFirstFrame = 1u << 2,
    kHookFrame = 1u << 3,
    kHookLateFrame = 1u << 4,
    kHookDisabled = 1u << 5,
    kHookDestroyed = 1u << 6,
    kHookVolumeEntered = 1u << 7,
    kHookVolumeExited = 1u << 8,
    kHookAppQuit = 1u << 9,
    kHookAppPause = 1u << 10,
};

// What the engine knows of a component type: its dotted full name ("Ns.Sub.Class"), its class
// name, its execution order (lower runs first; ties by creation order) and its hooks.
struct ComponentType {
    std::string fullName;
    std::string shortName;
    int executionOrder = 0;
    std::uint32_t hooks = 0;
    // Whether the type is a match for each type the worlds' lookups have asked for (by lookup
    // slot): -1 not known yet, 0 no, 1 yes. A property of the two types, so every world shares it.
    mutable std::vector<signed char> lookupMatches;
};

namespace detail {

template <class T>
constexpr std::string_view RawTypeName() {
    return __PRETTY_FUNCTION__;
}

std::string DottedTypeName(std::string_view prettyFunction);

// A process-wide number for each type that World::FindAll/FindFirst is asked for.
int NextLookupSlot();
template <class T>
int LookupSlot() {
    static const int slot = NextLookupSlot();
    return slot;
}

template <class T>
concept HasExecutionOrder = requires { T::ExecutionOrder; };

}  // namespace detail

// "Ns.Sub.Class" for any type.
template <class T>
const std::string& FullTypeName() {
    static const std::string name = detail::DottedTypeName(detail::RawTypeName<T>());
    return name;
}

template <class T>
std::uint32_t HookMaskOf();

template <class T>
const ComponentType& ComponentTypeOf() {
    static const ComponentType type = [] {
        ComponentType t;
        t.fullName = FullTypeName<T>();
        const auto dot = t.fullName.rfind('.');
        t.shortName = dot == std::string::npos ? t.fullName : t.fullName.substr(dot + 1);
        if constexpr (detail::HasExecutionOrder<T>) t.executionOrder = T::ExecutionOrder;
        t.hooks = HookMaskOf<T>();
        return t;
    }();
    return type;
}

}  // namespace engine
