/*
 * Maps preference kinds to their names and back; a number outside the enum reads as "unknown".
 */
#include "engine/prefs/PreferenceValue.h"

namespace engine {

std::string_view ToString(PreferenceType type) {
    switch (type) {
        case PreferenceType::Int: return "int";
        case PreferenceType::Long: return "long";
        case PreferenceType::Float: return "float";
        case PreferenceType::String: return "string";
        case PreferenceType::Bool: return "bool";
    }
    return "unknown";
}

std::optional<PreferenceType> ParsePreferenceType(std::string_view name) {
    // Matching through ToString keeps the names in one place, but a new kind must join this list
    // to be parsed.
    for (PreferenceType t : {PreferenceType::Int, PreferenceType::Long, PreferenceType::Float, PreferenceType::String,
                             PreferenceType::Bool}) {
        if (ToString(t) == name) return t;
    }
    return std::nullopt;
}

}  // namespace engine
