#pragma once

#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>

#include "engine/scene/Archive.h"

namespace engine {

// The kinds a polymorphic record field (`std::unique_ptr<Base>`) may hold, each stored as
// { "type": name, "fields": {...} }. A kind answers to its dotted full name and, where no other
// kind of the same base shares it, its bare class name.
class RecordKinds {
public:
    template <class Base, class Derived>
    static void Register(std::string name = {});

    static const RecordKind* Find(std::type_index base, std::string_view name, std::string& error) {
        return detail::FindRecordKind(base, name, error);
    }

private:
    static void Add(std::type_index base, RecordKind kind);
    friend const RecordKind* detail::FindRecordKind(std::type_index, std::string_view, std::string&);
    friend const RecordKind* detail::FindRecordKindOf(std::type_index, std::type_index);
};

template <class Base, class Derived>
void RecordKinds::Register(std::string name) {
    static_assert(std::is_base_of_v<Base, Derived>, "a kind must derive from its base");
    static_assert(std::is_polymorphic_v<Base>, "the base needs a virtual destructor");
    RecordKind k;
    k.fullName = name.empty() ? FullTypeName<Derived>() : std::move(name);
    const auto dot = k.fullName.rfind('.');
    k.shortName = dot == std::string::npos ? k.fullName : k.fullName.substr(dot + 1);
    k.type = std::type_index(typeid(Derived));
    k.create = [](void* slot) { *static_cast<std::unique_ptr<Base>*>(slot) = std::make_unique<Derived>(); };
    k.fields = [](Archive& ar, void* base) { ar.Record(*static_cast<Derived*>(static_cast<Base*>(base))); };
    k.clone = [](Archive& ar, void* base, const void* sourceBase) {
        ar.CloneRecord(*static_cast<Derived*>(static_cast<Base*>(base)),
                       *static_cast<const Derived*>(static_cast<const Base*>(sourceBase)), ar.CloneNode());
    };
    Add(std::type_index(typeid(Base)), std::move(k));
}

}  // namespace engine
