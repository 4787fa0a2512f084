#include "game/creatures/MonlingTagByLevel.h"

#include <algorithm>

#include <fmt/format.h>

namespace Tavrin::Game::Scripts::Models {

const std::map<int, std::string>& MonlingTagByLevel::Table() {
    static const std::map<int, std::string> table = [] {
        std::map<int, std::string> t;
        for (int k = 1; k <= kMaxTierKey; ++k) t.emplace(k, fmt::format("Tier{0}Monling", k));
        return t;
    }();
    return table;
}

const std::string& MonlingTagByLevel::GetMonlingTagByLevel(int level) {
    // Below 0 only the debug options make levels; they get the first tier rather than no creature.
    const int key = std::clamp(level / kLevelsPerTier + 1, 1, kMaxTierKey);
    return Table().at(key);
}

}  // namespace Tavrin::Game::Scripts::Models
