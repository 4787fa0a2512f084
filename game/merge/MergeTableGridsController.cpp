#include "game/merge/MergeTableGridsController.h"

namespace Tavrin::Merge::Scripts {

bool MergeTableGridsController::TryGetEmptyGrid(MergeTableGrid*& grid) const {
    // A busy slot would refuse the item, which would then belong nowhere, so it is passed over.
    for (const auto& ref : _mergeTableGrids) {
        MergeTableGrid* candidate = ref.Get();
        if (candidate && candidate->IsGridEmpty() && !candidate->IsGridBusy()) {
            grid = candidate;
            return true;
        }
    }
    grid = nullptr;
    return false;
}

}  // namespace Tavrin::Merge::Scripts
