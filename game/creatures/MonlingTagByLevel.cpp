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
    const int key = std::min(level / kLevelsPerTier + 1, kMaxTierKey);
    const auto& table = Table();
    const auto it = table.find(key);
    if (it == table.end())
        throw MonlingTagKeyError(
            fmt::format("MonlingTagByLevel: no creature tag for level {0} (tier key {1} is not in 1..{2})", level, key,
                        kMaxTierKey));
    return it->second;
}

}  // namespace Tavrin::Game::Scripts::Models
