/*
 * Keeps the link between a slot and its item, which is stored on both sides, and holds the item at
 * the slot's snap point. Placing goes through one method that releases the old slot, sets both
 * links and then snaps.
 */
#include "game/merge/MergeTableGrid.h"

#include "engine/core/Transform.h"
#include "game/merge/MergeTableItemBase.h"

namespace Tavrin::Merge::Scripts {

void MergeTableGrid::OnFirstFrame() {
    // Goes past the empty and busy checks, because the slot already holds this item.
    if (MergeTableItemBase* item = _tableItemConnectedToGrid.Get()) PlaceInsideGrid(*item);
}

bool MergeTableGrid::TryPlaceInsideGrid(MergeTableItemBase& item) {
    if (!IsGridEmpty() || _isGridBusy) return false;
    PlaceInsideGrid(item);
    return true;
}

void MergeTableGrid::PlaceInsideGrid(MergeTableItemBase& item) {
    // An item is in one slot only: the one it leaves must not keep pointing at it.
    if (MergeTableGrid* old = item.GetConnectedGrid(); old && old != this) {
        MergeTableItemBase* held = nullptr;
        // The old slot is emptied only if it still holds this item; it may have taken another
        // since.
        if (old->TryGetTableItemConnectedToGrid(held) && held == &item) old->ClearGrid();
    }
    _tableItemConnectedToGrid = &item;
    item.SetConnectedGrid(this);
    // Comes last, because it reads the slot's link set above.
    SyncConnectedItemTransform();
}

void MergeTableGrid::SyncConnectedItemTransform() {
    MergeTableItemBase* item = _tableItemConnectedToGrid.Get();
    if (!item) return;
    engine::Object* target = _connectedItemTransformTarget.Get();
    const engine::Transform& from = target ? target->GetTransform() : GetTransform();
    engine::Transform& to = item->GetTransform();
    to.SetPosition(from.Position());
    to.SetRotation(from.Rotation());
}

bool MergeTableGrid::TryGetTableItemConnectedToGrid(MergeTableItemBase*& item) const {
    item = _tableItemConnectedToGrid.Get();
    return item != nullptr;
}

}  // namespace Tavrin::Merge::Scripts
