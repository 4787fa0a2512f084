#pragma once

#include "game/core/SerializableDictionary.h"
#include "game/runner/character/Model.h"

// Scene table: the character's model for each tier band, keys 0 (tiers 1-4), 1 (5-7), 2 (8 on).
class LevelModelPair : public KestrumUtils::SerializableDictionary::SerializableDictionary<int, Model> {
public:
    using SerializableDictionary::SerializableDictionary;
};
