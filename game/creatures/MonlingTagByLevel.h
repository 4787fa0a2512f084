#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace Tavrin::Game::Scripts::Models {

// A tier key outside the tag table. The lookup clamps its key, so it no longer raises this; the
// type stays for the callers that still catch it.
class MonlingTagKeyError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// Pool tags of the creature templates: a new template tier every 5 levels, "Tier1Monling" to
// "Tier21Monling".
class MonlingTagByLevel {
public:
    static constexpr int kLevelsPerTier = 5;
    static constexpr int kMaxTierKey = 21;

    // Key level / 5 + 1, kept within 1..21.
    static const std::string& GetMonlingTagByLevel(int level);
    // Built once, on first use.
    static const std::map<int, std::string>& Table();
};

}  // namespace Tavrin::Game::Scripts::Models
