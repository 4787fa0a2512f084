#pragma once

#include <span>

#include "engine/scene/Archive.h"

// How a shot changes a gate's coefficient: by the gate's fixed rate, or by the shot's power.
enum class EGateChangeType : int { ChangeRate = 0, Power = 1 };

inline constexpr engine::EnumName<EGateChangeType> kEGateChangeTypeNames[] = {{EGateChangeType::ChangeRate, "ChangeRate"},
                                                                              {EGateChangeType::Power, "Power"}};
constexpr std::span<const engine::EnumName<EGateChangeType>> EnumNames(EGateChangeType) {
    return kEGateChangeTypeNames;
}
