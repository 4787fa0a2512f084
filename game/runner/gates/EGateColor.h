#pragma once

#include <span>

#include "engine/scene/Archive.h"

// The looks of a gate: green for a coefficient of 0 or more, red below, gray while blocked.
enum class EGateColor : int { Red = 0, Green = 1, Gray = 2 };

inline constexpr engine::EnumName<EGateColor> kEGateColorNames[] = {
    {EGateColor::Red, "Red"}, {EGateColor::Green, "Green"}, {EGateColor::Gray, "Gray"}};
constexpr std::span<const engine::EnumName<EGateColor>> EnumNames(EGateColor) { return kEGateColorNames; }
