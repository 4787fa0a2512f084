#pragma once

#include "game/core/SerializableDictionary.h"
#include "game/runner/character/Weapon.h"

// Scene table: the weapon of each tier, keyed by tier - 1 from 0 without gaps; higher tiers carry
// the last one.
class LevelWeaponPair : public KestrumUtils::SerializableDictionary::SerializableDictionary<int, Weapon> {
public:
    using SerializableDictionary::SerializableDictionary;
};
