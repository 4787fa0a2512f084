#pragma once

#include <cstdint>
#include <span>

#include "engine/scene/Archive.h"

namespace KestrumNavigation::Models {

// Where a request joins a wait list: Queue at the back, Stack at the front.
enum class NavigationType : std::uint8_t { Queue = 0, Stack = 1 };

inline constexpr engine::EnumName<NavigationType> kNavigationTypeNames[] = {{NavigationType::Queue, "Queue"},
                                                                            {NavigationType::Stack, "Stack"}};
constexpr std::span<const engine::EnumName<NavigationType>> EnumNames(NavigationType) { return kNavigationTypeNames; }

}  // namespace KestrumNavigation::Models
