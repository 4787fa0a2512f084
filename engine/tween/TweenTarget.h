#pragma once

#include <type_traits>

#include "engine/core/Anchor.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/TweenId.h"

namespace engine::detail {

// What a tween made on something is keyed by (its exact address, so an image and its transform
// are two targets) and what tells whether it still exists.
struct TweenTarget {
    const void* identity = nullptr;
    Anchor* anchor = nullptr;
};

template <class T>
TweenTarget TweenTargetOf(T* p) {
    using U = std::remove_cv_t<T>;
    if (!p) return {};
    if constexpr (std::is_same_v<U, Transform>) {
        return {p, p->GetObject().GetAnchor()};
    } else if constexpr (std::is_same_v<U, Object>) {
        return {p, p->GetAnchor()};
    } else if constexpr (std::is_base_of_v<Component, U>) {
        return {TweenId::IdentityOf(p), p->GetAnchor()};
    } else if constexpr (std::is_polymorphic_v<U>) {
        // An interface a component implements lives as long as the component.
        auto* c = dynamic_cast<const Component*>(p);
        return {TweenId::IdentityOf(p), c ? c->GetAnchor() : nullptr};
    } else {
        return {TweenId::IdentityOf(p), nullptr};
    }
}

}  // namespace engine::detail
