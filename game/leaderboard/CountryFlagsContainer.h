#pragma once

#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "game/leaderboard/CountryFlagsDictionary.h"

namespace Game::Scripts::Models::Leaderboards {

// The flag set: a sprite per country code, and the flag shown for any code it lacks.
class CountryFlagsContainer {
public:
    static constexpr const char* DefaultFileName = "FlagsContainer";

    const CountryFlagsDictionary& Flags() const { return _flags; }
    CountryFlagsDictionary& Flags() { return _flags; }
    const std::string& DefaultFlag() const { return _defaultFlag; }
    void SetDefaultFlag(std::string sprite) { _defaultFlag = std::move(sprite); }

    // The code's sprite; the default flag for an empty code (looked up as "nan") or an unknown one.
    const std::string& GetFlag(const std::string& countryCode) const;
    // A code drawn uniformly from the set; empty when the set has none.
    std::string GetRandomCountryCode(engine::Random& random) const;

    static std::vector<std::string> KeysToArray(const CountryFlagsDictionary& flags);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_defaultFlag", _defaultFlag);
        ar.Field("_flags", _flags);
    }

private:
    std::string _defaultFlag;
    CountryFlagsDictionary _flags;
};

}  // namespace Game::Scripts::Models::Leaderboards
