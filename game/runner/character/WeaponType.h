#pragma once

#include <span>

#include "engine/scene/Archive.h"

// The kinds of weapon the character carries, one per tier. The enum keeps its lower-case name.
enum class weaponType : int {
    Rock = 0,
    Axe = 1,
    Spear = 2,
    Bow = 3,
    Crossbow = 4,
    Pistol = 5,
    Rifle = 6,
    RifleFullAuto = 7,
    Bazooka = 8,
    Minigun = 9
};

inline constexpr engine::EnumName<weaponType> kWeaponTypeNames[] = {
    {weaponType::Rock, "Rock"},         {weaponType::Axe, "Axe"},
    {weaponType::Spear, "Spear"},       {weaponType::Bow, "Bow"},
    {weaponType::Crossbow, "Crossbow"}, {weaponType::Pistol, "Pistol"},
    {weaponType::Rifle, "Rifle"},       {weaponType::RifleFullAuto, "RifleFullAuto"},
    {weaponType::Bazooka, "Bazooka"},   {weaponType::Minigun, "Minigun"}};
constexpr std::span<const engine::EnumName<weaponType>> EnumNames(weaponType) { return kWeaponTypeNames; }
