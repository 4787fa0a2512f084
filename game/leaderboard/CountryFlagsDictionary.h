#pragma once

#include <string>

#include "game/core/SerializableDictionary.h"

namespace Game::Scripts::Models::Leaderboards {

// Lower-case country code to flag sprite name.
class CountryFlagsDictionary : public KestrumUtils::SerializableDictionary::SerializableDictionary<std::string, std::string> {
public:
    using SerializableDictionary::SerializableDictionary;
};

}  // namespace Game::Scripts::Models::Leaderboards
