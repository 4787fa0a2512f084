#pragma once

#include <memory>
#include <type_traits>

#include "engine/core/Event.h"

namespace KestrumUtils {

// A model that reports changes inside itself.
class IObservableModel {
public:
    virtual ~IObservableModel() = default;
    virtual engine::Event<>& PropertyChanged() = 0;
};

namespace detail {

// The model behind an item, when the item is a pointer to one; collections hook only those.
template <class T>
IObservableModel* ModelOf(const T& item) {
    if constexpr (std::is_pointer_v<T>) {
        using P = std::remove_cv_t<std::remove_pointer_t<T>>;
        if constexpr (std::is_base_of_v<IObservableModel, P>) return const_cast<P*>(item);
        else if constexpr (std::is_polymorphic_v<P>) return dynamic_cast<IObservableModel*>(const_cast<P*>(item));
        else return nullptr;
    } else if constexpr (requires { item.get(); typename T::element_type; }) {
        return ModelOf(item.get());
    } else {
        return nullptr;
    }
}

}  // namespace detail
}  // namespace KestrumUtils
