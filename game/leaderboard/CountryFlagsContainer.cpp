/*
 * Looks up flags by lower-cased country code with a fallback sprite, and draws random codes from a
 * copied list of the keys.
 */
#include "game/leaderboard/CountryFlagsContainer.h"

#include <algorithm>

namespace Game::Scripts::Models::Leaderboards {

namespace {
// Changes only A to Z and leaves other bytes as they are, whatever the locale: "US" becomes "us".
std::string ToLowerAscii(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
    return text;
}
}  // namespace

const std::string& CountryFlagsContainer::GetFlag(const std::string& countryCode) const {
    // The replacement for an empty code is lowered too, so it can match a "nan" entry if the set
    // has one.
    const std::string code = ToLowerAscii(countryCode.empty() ? std::string("NaN") : countryCode);
    const std::string* sprite = _flags.Live().Find(code);
    return sprite ? *sprite : _defaultFlag;
}

std::string CountryFlagsContainer::GetRandomCountryCode(engine::Random& random) const {
    const std::vector<std::string> codes = KeysToArray(_flags);
    // Without this check an empty set would still be indexed below.
    if (codes.empty()) return {};
    return codes[static_cast<std::size_t>(random.Range(0, static_cast<int>(codes.size())))];
}

std::vector<std::string> CountryFlagsContainer::KeysToArray(const CountryFlagsDictionary& flags) {
    std::vector<std::string> keys;
    keys.reserve(flags.Count());
    for (const auto& entry : flags) keys.push_back(entry.first);
    return keys;
}

}  // namespace Game::Scripts::Models::Leaderboards
