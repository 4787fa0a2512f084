/*
 * Turns the per-row health values of a player tier into one value per block. The four tier lists
 * are first gathered into one indexable list, which `GetCurrentList` then reads, so building must
 * come first.
 */
#include "game/runner/endgame/EnvironmentHealthLists.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

// Stores copies, so later edits to the four lists need a clear and a rebuild. A second call
// without a clear leaves eight entries, and tier 4 would then find the first list again.
void EnvironmentHealthLists::BuildEnvironmentLists() {
    environmentHealthLists.push_back(firstEnvironmentHealthList);
    environmentHealthLists.push_back(secondEnvironmentHealthList);
    environmentHealthLists.push_back(thirdEnvironmentHealthList);
    environmentHealthLists.push_back(forthEnvironmentHealthList);
}

std::vector<int> EnvironmentHealthLists::GetCurrentList(int playerTier) const {
    std::vector<int> out;
    if (environmentHealthLists.empty()) {
        engine::Log::Warning("EnvironmentHealthLists: environmentHealthLists is empty; the wall gets no health values");
        return out;
    }
    const int last = static_cast<int>(environmentHealthLists.size()) - 1;
    int tier = playerTier;
    if (tier < 0 || tier > last) {
        // With four lists, tier -2 becomes 0 and tier 9 becomes 3.
        tier = tier < 0 ? 0 : last;
        engine::Log::Warning(fmt::format(
            "EnvironmentHealthLists: player tier {0} has no health list; list {1} is used instead", playerTier, tier));
    }
    const std::vector<int>& list = environmentHealthLists[static_cast<std::size_t>(tier)];
    out.reserve(list.size() * kBlocksPerRow);
    // A list of {5, 8} gives 5, 5, 5, 8, 8, 8, so block 4, counted from 0, gets 8. The wall's
    // blocks must be listed row by row to match.
    for (int health : list)
        for (int i = 0; i < kBlocksPerRow; ++i) out.push_back(health);
    return out;
}
