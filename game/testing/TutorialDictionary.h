#pragma once

#include "engine/core/Ref.h"
#include "game/core/SerializableDictionary.h"
#include "game/testing/Tutorial.h"
#include "game/testing/TutorialType.h"

// Which tutorial component plays each kind, as scene data.
class TutorialDictionary
    : public KestrumUtils::SerializableDictionary::SerializableDictionary<TutorialType, engine::Ref<Tutorial>> {
public:
    using SerializableDictionary::SerializableDictionary;
};
