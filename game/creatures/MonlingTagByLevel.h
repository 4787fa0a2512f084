#pragma once

#include <map>
#include <stdexcept>
#include <string>

namespace Tavrin::Game::Scripts::Models {

// A level whose tier key is not in the tag table (only levels of -5 or less).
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

    // Key level / 5 + 1, capped at 21. Throws MonlingTagKeyError for a key below 1.
    static const std::string& GetMonlingTagByLevel(int level);
    // Built once, on first use.
    static const std::map<int, std::string>& Table();
};

}  // namespace Tavrin::Game::Scripts::Models
