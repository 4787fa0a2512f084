#pragma once

#include <span>

#include "engine/scene/Archive.h"

// Which part of the active model a weapon hangs from.
enum class RootType : int { RightHand = 0, LeftHand = 1, Root = 2 };

inline constexpr engine::EnumName<RootType> kRootTypeNames[] = {
    {RootType::RightHand, "RightHand"}, {RootType::LeftHand, "LeftHand"}, {RootType::Root, "Root"}};
constexpr std::span<const engine::EnumName<RootType>> EnumNames(RootType) { return kRootTypeNames; }
