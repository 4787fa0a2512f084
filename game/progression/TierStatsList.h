#pragma once

#include <memory>
#include <vector>

#include "engine/scene/Assets.h"
#include "game/progression/TierStatsSO.h"

// The tier stats in tier order: entry 0 serves tier 1.
struct TierStatsList {
    std::vector<engine::AssetRef<TierStatsSO>> tierStatsList;

    // Entry min(count, tier) - 1; tiers beyond the list use its last entry, tiers below 1 its
    // first. Null when the list is empty or the asset does not load.
    std::shared_ptr<TierStatsSO> GetTierStats(int tier) const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("tierStatsList", tierStatsList);
    }
};
