#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/Singleton.h"
#include "game/merge/MergeTableGrid.h"

namespace Tavrin::Merge::Scripts {

// Every slot of the merge table, in the order new items fill them.
class MergeTableGridsController : public Singleton<MergeTableGridsController> {
public:
    // The first slot in list order that can take an item: empty and not busy. False and null
    // when there is none.
    bool TryGetEmptyGrid(MergeTableGrid*& grid) const;

    const std::vector<engine::Ref<MergeTableGrid>>& Grids() const { return _mergeTableGrids; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_mergeTableGrids", _mergeTableGrids);
    }

private:
    std::vector<engine::Ref<MergeTableGrid>> _mergeTableGrids;
};

}  // namespace Tavrin::Merge::Scripts
