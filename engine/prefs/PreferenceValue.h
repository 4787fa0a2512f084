#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>

namespace engine {

// The kinds a stored preference can hold; the numbers are the PreferenceValue alternatives.
enum class PreferenceType : int { Int = 0, Long = 1, Float = 2, String = 3, Bool = 4 };

using PreferenceValue = std::variant<std::int32_t, std::int64_t, float, std::string, bool>;

inline PreferenceType TypeOf(const PreferenceValue& value) { return static_cast<PreferenceType>(value.index()); }

// "int", "long", "float", "string", "bool": the names the SQLite file stores.
std::string_view ToString(PreferenceType type);
std::optional<PreferenceType> ParsePreferenceType(std::string_view name);

// Lets the maps be searched with a string_view, so a get never builds a std::string.
struct PreferenceKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const noexcept { return std::hash<std::string_view>{}(key); }
};

template <class T>
using PreferenceKeyMap = std::unordered_map<std::string, T, PreferenceKeyHash, std::equal_to<>>;

using PreferenceMap = PreferenceKeyMap<PreferenceValue>;

}  // namespace engine
