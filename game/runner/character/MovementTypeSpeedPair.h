#pragma once

#include "game/core/SerializableDictionary.h"
#include "game/runner/character/MovementType.h"

// Scene table: the animator's movement-speed value for each movement type.
class MovementTypeSpeedPair : public KestrumUtils::SerializableDictionary::SerializableDictionary<MovementType, float> {
public:
    using SerializableDictionary::SerializableDictionary;
};
