/*
 * Defines the four effects a gate can have and a table of their names.
 */
#pragma once

#include <span>

#include "engine/scene/Archive.h"

// What passing a gate changes.
enum class EGateEffectType : int { Year = 0, Coin = 1, TongueRange = 2, TongueRate = 3 };

inline constexpr engine::EnumName<EGateEffectType> kEGateEffectTypeNames[] = {
    {EGateEffectType::Year, "Year"},
    {EGateEffectType::Coin, "Coin"},
    {EGateEffectType::TongueRange, "TongueRange"},
    {EGateEffectType::TongueRate, "TongueRate"}};
// The argument's value is ignored; its type alone picks this overload.
constexpr std::span<const engine::EnumName<EGateEffectType>> EnumNames(EGateEffectType) {
    return kEGateEffectTypeNames;
}
