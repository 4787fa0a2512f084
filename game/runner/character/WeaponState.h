#pragma once

#include <span>

#include "engine/scene/Archive.h"

// Whether the character is shooting: picks the weapon's pose and the aim rig's weight.
enum class WeaponState : int { Attacking = 0, Idle = 1 };

inline constexpr engine::EnumName<WeaponState> kWeaponStateNames[] = {{WeaponState::Attacking, "Attacking"},
                                                                      {WeaponState::Idle, "Idle"}};
constexpr std::span<const engine::EnumName<WeaponState>> EnumNames(WeaponState) { return kWeaponStateNames; }
