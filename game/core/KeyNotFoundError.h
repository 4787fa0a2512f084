#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/format.h>

namespace KestrumUtils {

// Reading a key that a dictionary does not hold. Still an out_of_range, so callers that catch
// the standard kind keep working.
class KeyNotFoundError : public std::out_of_range {
public:
    KeyNotFoundError() : std::out_of_range("The given key was not present in the dictionary.") {}
    explicit KeyNotFoundError(std::string_view keyText)
        : std::out_of_range(fmt::format("The given key '{0}' was not present in the dictionary.", keyText)) {}

    // Names the key when it has a plain text form.
    template <class K>
    static KeyNotFoundError For(const K& key) {
        if constexpr (std::is_convertible_v<const K&, std::string_view>) return KeyNotFoundError(std::string_view(key));
        else if constexpr (std::is_arithmetic_v<K>) return KeyNotFoundError(fmt::format("{0}", key));
        else if constexpr (std::is_enum_v<K>) return KeyNotFoundError(fmt::format("{0}", static_cast<std::underlying_type_t<K>>(key)));
        else return KeyNotFoundError();
    }
};

}  // namespace KestrumUtils
