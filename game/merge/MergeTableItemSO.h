#pragma once

#include "engine/scene/Assets.h"

namespace Tavrin::Merge::Models {

// One kind and level of a merge-table item. Each level names the asset of the next one; the
// last of a chain names none and cannot merge.
struct MergeTableItemSO {
    int itemID = 0;
    int itemLevel = 0;
    engine::AssetRef<MergeTableItemSO> nextLevelMergeTableItemSO;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("itemID", itemID);
        ar.Field("itemLevel", itemLevel);
        ar.Field("nextLevelMergeTableItemSO", nextLevelMergeTableItemSO);
    }
};

}  // namespace Tavrin::Merge::Models
