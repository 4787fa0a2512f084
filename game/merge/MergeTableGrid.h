#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

namespace Tavrin::Merge::Scripts {

class MergeTableItemBase;

// One slot of the merge table, holding at most one item.
class MergeTableGrid : public engine::Component {
public:
    // An item the scene data put in the slot is linked back and snapped.
    void OnFirstFrame() override;

    bool IsGridEmpty() const { return !_tableItemConnectedToGrid; }
    // A busy slot refuses new items.
    bool IsGridBusy() const { return _isGridBusy; }
    void SetGridBusy(bool busy) { _isGridBusy = busy; }

    // False when the slot holds an item or is busy; otherwise places and snaps the item.
    bool TryPlaceInsideGrid(MergeTableItemBase& item);
    // Links the slot and the item both ways and snaps the item; the item leaves any slot it was in.
    void PlaceInsideGrid(MergeTableItemBase& item);
    // Puts the slot's item at the snap target's world position and rotation.
    void SyncConnectedItemTransform();
    void ResetGridItemPosition() { SyncConnectedItemTransform(); }
    void ClearGrid() { _tableItemConnectedToGrid = nullptr; }
    bool TryGetTableItemConnectedToGrid(MergeTableItemBase*& item) const;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_connectedItemTransformTarget", _connectedItemTransformTarget);
        ar.Field("_tableItemConnectedToGrid", _tableItemConnectedToGrid);
        ar.Field("_isGridBusy", _isGridBusy);
    }

private:
    // Where the slot's item stands; the slot itself when no target is set.
    engine::Ref<engine::Object> _connectedItemTransformTarget;
    engine::Ref<MergeTableItemBase> _tableItemConnectedToGrid;
    bool _isGridBusy = false;
};

}  // namespace Tavrin::Merge::Scripts
