/*
 * Defines the upgrade kinds and their text names, with one table serving both the archive's enum
 * lookup and log messages. A new enumerator needs a row in that table, or FeatureNameText answers
 * "?" for it.
 */
#pragma once

#include <span>
#include <string_view>

#include "engine/scene/Archive.h"

// The four purchasable upgrades.
enum class EFeature : int { Income = 0, Experience = 1, VimbleUpgrade = 2, AttackSpeed = 3 };

inline constexpr engine::EnumName<EFeature> kEFeatureNames[] = {{EFeature::Income, "Income"},
                                                                {EFeature::Experience, "Experience"},
                                                                {EFeature::VimbleUpgrade, "VimbleUpgrade"},
                                                                {EFeature::AttackSpeed, "AttackSpeed"}};
// The argument's value is unused; its type alone picks this overload.
constexpr std::span<const engine::EnumName<EFeature>> EnumNames(EFeature) { return kEFeatureNames; }

// The value's name for messages ("?" for a value outside the four).
constexpr std::string_view FeatureNameText(EFeature feature) {
    for (const auto& n : kEFeatureNames)
        if (n.value == feature) return n.name;
    return "?";
}
