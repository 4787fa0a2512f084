#pragma once

#include <span>

#include "engine/scene/Archive.h"

// How fast the character's legs go; the animator's movement-speed float comes from a table by it.
enum class MovementType : int { Idle = 0, Walk = 1, Jog = 2, Run = 3, Sprint = 4 };

inline constexpr engine::EnumName<MovementType> kMovementTypeNames[] = {{MovementType::Idle, "Idle"},
                                                                        {MovementType::Walk, "Walk"},
                                                                        {MovementType::Jog, "Jog"},
                                                                        {MovementType::Run, "Run"},
                                                                        {MovementType::Sprint, "Sprint"}};
constexpr std::span<const engine::EnumName<MovementType>> EnumNames(MovementType) { return kMovementTypeNames; }
