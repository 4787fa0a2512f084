/*
 * Gives a table item its kind and level from an item asset and carries out merges on it. A merge
 * destroys the other item and switches this one to the next level's asset, so the surviving object
 * keeps its slot. Initialize must run before the kind and level are read, as the getters fall back
 * to 1 until then.
 */
#include "game/merge/MergeTableItemBase.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "game/merge/MergeTableGrid.h"

namespace Tavrin::Merge::Scripts {

void MergeTableItemBase::Initialize() {
    SetSOAttributes();
    // An item without a readable asset stays uninitialised and reports kind 1, level 1.
    _isInitialized = _asset != nullptr;
}

void MergeTableItemBase::SetSOAttributes() {
    if (_mergeTableItemSO.Empty()) {
        engine::Log::Warning(fmt::format("{0}: no item asset set", ToString()));
        _asset = nullptr;
        return;
    }
    _asset = _mergeTableItemSO.Get();  // logs why when it can't be loaded
    // The kind and level keep their old values when loading fails.
    if (!_asset) return;
    _mergeTableItemID = _asset->itemID;
    _mergeTableItemLevel = _asset->itemLevel;
}

MergeTableGrid* MergeTableItemBase::GetConnectedGrid() const { return _connectedToGrid.Get(); }

void MergeTableItemBase::SetConnectedGrid(MergeTableGrid* grid) { _connectedToGrid = grid; }

int MergeTableItemBase::GetTableItemID() const { return _isInitialized ? _mergeTableItemID : 1; }

int MergeTableItemBase::GetTableItemLevel() const { return _isInitialized ? _mergeTableItemLevel : 1; }

// Null when this item has no asset, when its asset names no successor, or when that successor
// can't be loaded.
std::shared_ptr<Models::MergeTableItemSO> MergeTableItemBase::NextLevel() const {
    if (!_asset || _asset->nextLevelMergeTableItemSO.Empty()) return nullptr;
    return _asset->nextLevelMergeTableItemSO.Get();
}

// Two items of kind 3, level 2 can merge if this one's next asset loads; kind 3, level 2 with kind
// 3, level 3 can't.
bool MergeTableItemBase::GetCanMerge(const Models::IMergeTableItem& other) const {
    if (&other == this) return false;
    return other.GetTableItemID() == GetTableItemID() && other.GetTableItemLevel() == GetTableItemLevel() &&
           NextLevel() != nullptr;
}

void MergeTableItemBase::TryMerge(Models::IMergeTableItem& other) {
    if (GetCanMerge(other)) MergeWithItem(other);
}

// Does not compare kind or level; callers do that first through GetCanMerge.
void MergeTableItemBase::MergeWithItem(Models::IMergeTableItem& other) {
    // Checked before anything is destroyed, so a failed merge loses no item.
    if (&other == this) {
        engine::Log::Warning(fmt::format("{0}: an item can't merge with itself", ToString()));
        return;
    }
    if (!NextLevel()) {
        engine::Log::Warning(fmt::format("{0}: '{1}' has no next level to merge into", ToString(), ItemAssetName()));
        return;
    }
    other.DestroyItem();
    // The next name is read from the current asset, so it must be taken before SetSOAttributes
    // replaces that asset.
    _mergeTableItemSO.SetName(_asset->nextLevelMergeTableItemSO.Name());
    SetSOAttributes();
    // Raised last, so listeners already see the new kind and level.
    ChangedLevel.Raise();
}

void MergeTableItemBase::DestroyItem() {
    if (MergeTableGrid* grid = _connectedToGrid.Get()) {
        MergeTableItemBase* held = nullptr;
        // Only the slot's own item empties it.
        if (grid->TryGetTableItemConnectedToGrid(held) && held == this) grid->ClearGrid();
    } else {
        engine::Log::Warning(fmt::format("{0}: destroyed without a slot", ToString()));
    }
    _connectedToGrid = nullptr;
    GetObject().Destroy();
}

}  // namespace Tavrin::Merge::Scripts
