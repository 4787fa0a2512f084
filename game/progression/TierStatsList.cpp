/*
 * Looks up a tier's stats by clamped position; with three entries, tier 5 reads index 2.
 */
#include "game/progression/TierStatsList.h"

#include <algorithm>

std::shared_ptr<TierStatsSO> TierStatsList::GetTierStats(int tier) const {
    // Must precede the clamp, whose bounds would otherwise be 1 and 0.
    if (tierStatsList.empty()) return nullptr;
    const int count = static_cast<int>(tierStatsList.size());
    const int index = std::clamp(tier, 1, count) - 1;
    return tierStatsList[static_cast<std::size_t>(index)].Get();
}
