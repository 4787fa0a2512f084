#pragma once

#include <cstddef>
#include <functional>
#include <type_traits>

#include "engine/core/Anchor.h"

namespace engine {

class Object;
class Component;

// A weak handle to an object or a component (or an interface a component implements). It tests
// as null once its target has been destroyed. Equality and hashing go by identity, so a Ref can
// key a map.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) : _a(AnchorOf(p)) {}
    Ref(T& p) : Ref(&p) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*> && !std::is_same_v<U, T>>>
    Ref(const Ref<U>& other) : _a(other.Anchor()) {}

    T* Get() const {
        void* t = _a.Target();
        if (!t) return nullptr;
        if constexpr (std::is_same_v<T, Object>) {
            return static_cast<Object*>(t);
        } else {
            auto* c = static_cast<Component*>(t);
            if constexpr (std::is_base_of_v<Component, T>) {
                return static_cast<T*>(c);
            } else {
                return dynamic_cast<T*>(c);
            }
        }
    }

    // Another view of the same target, checked at run time; null when it is not a U.
    template <class U>
    Ref<U> As() const {
        if (!_a.Alive() || !_a.get()->isComponent) return {};
        if (U* u = dynamic_cast<U*>(static_cast<Component*>(_a.Target()))) return Ref<U>(u);
        return {};
    }

    explicit operator bool() const { return _a.Alive(); }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }

    void Reset() { _a = detail::AnchorRef(); }
    detail::Anchor* Anchor() const { return _a.get(); }
    // Identity, kept after the target is gone (used by maps and handler lists).
    const void* Identity() const { return _a.get(); }

    friend bool operator==(const Ref& a, const Ref& b) { return a._a.get() == b._a.get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return !a._a.Alive(); }
    friend bool operator==(const Ref& a, const T* p) { return a.Get() == p; }

private:
    static detail::Anchor* AnchorOf(T* p) {
        if (!p) return nullptr;
        if constexpr (std::is_same_v<T, Object> || std::is_base_of_v<Component, T>) {
            return p->GetAnchor();
        } else {
            return detail::ComponentAnchor(dynamic_cast<Component*>(p));
        }
    }

    detail::AnchorRef _a;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
    std::size_t operator()(const engine::Ref<T>& r) const noexcept { return std::hash<const void*>()(r.Identity()); }
};
