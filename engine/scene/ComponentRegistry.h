#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Component.h"
#include "engine/scene/Archive.h"

namespace engine {

// What scene data needs to make a component type and store its fields.
struct ComponentEntry {
    std::string fullName;
    std::string shortName;
    const ComponentType* type = nullptr;
    std::unique_ptr<Component> (*create)() = nullptr;
    void (*fields)(Archive&, Component&) = nullptr;
    // Copies the stored fields of a component of the type into another (a copying archive).
    void (*clone)(Archive&, Component&, const Component&) = nullptr;
};

// Component types that scene data may name: by dotted full name ("Game.Scripts.Models.Foo") or,
// where no other registered type shares it, by bare class name ("Foo").
//
// Each module registers its types from one function called at start-up (for instance
// `void RegisterPhysicsTypes() { engine::ComponentRegistry::Register<engine::BoxCollider>(); }`),
// not from static initialisers: a static library drops object files nothing refers to, and with
// them any self-registration they held.
class ComponentRegistry {
public:
    template <class T>
    static void Register();

    // Null with the reason in `error` when the name is unknown or ambiguous.
    static const ComponentEntry* Find(std::string_view name, std::string& error);
    static const ComponentEntry* FindOf(const ComponentType& type);
    static std::vector<std::string> Names();

private:
    static void Add(ComponentEntry entry);
};

template <class T>
void ComponentRegistry::Register() {
    static_assert(std::is_base_of_v<Component, T>, "only components are registered here");
    static_assert(std::is_default_constructible_v<T>, "scene data makes components with no arguments");
    ComponentEntry e;
    e.type = &ComponentTypeOf<T>();
    e.fullName = e.type->fullName;
    e.shortName = e.type->shortName;
    e.create = []() -> std::unique_ptr<Component> { return std::make_unique<T>(); };
    e.fields = [](Archive& ar, Component& c) {
        if constexpr (ArchiveAccess::HasFields<T>) {
            ar.Record(static_cast<T&>(c));
        } else {
            struct NoFields {
                void Fields(Archive&) {}
            } none;
            ar.Record(none);
        }
    };
    e.clone = [](Archive& ar, Component& c, const Component& source) {
        if constexpr (ArchiveAccess::HasFields<T>)
            ar.CloneRecord(static_cast<T&>(c), static_cast<const T&>(source), ar.CloneNode());
    };
    Add(std::move(e));
}

}  // namespace engine
