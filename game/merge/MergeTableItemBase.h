#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/scene/Assets.h"
#include "game/merge/IMergeTableItem.h"
#include "game/merge/MergeTableItemSO.h"

namespace Tavrin::Merge::Scripts {

class MergeTableGrid;

// An item on the merge table: its kind and level come from its asset, and merging with an equal
// item turns it into the asset's next level.
class MergeTableItemBase : public engine::Component, public Models::IMergeTableItem {
public:
    // Raised after a merge made this item the next level.
    engine::Event<> ChangedLevel;

    void OnCreate() override { Initialize(); }
    void Initialize();

    void TryMerge(Models::IMergeTableItem& other) override;
    void DestroyItem() override;
    // The asset's values once initialised, otherwise 1.
    int GetTableItemID() const override;
    int GetTableItemLevel() const override;

    // Copies the kind and level of the current asset.
    virtual void SetSOAttributes();
    // Equal kind and level, another item, and a next level to become.
    virtual bool GetCanMerge(const Models::IMergeTableItem& other) const;
    // Destroys the other item and becomes the next level.
    virtual void MergeWithItem(Models::IMergeTableItem& other);

    MergeTableGrid* GetConnectedGrid() const;
    void SetConnectedGrid(MergeTableGrid* grid);
    // The name of the current asset ("" for none).
    const std::string& ItemAssetName() const { return _mergeTableItemSO.Name(); }
    bool IsInitialized() const { return _isInitialized; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_mergeTableItemSO", _mergeTableItemSO);
        ar.Field("_connectedToGrid", _connectedToGrid);
    }

private:
    // The next level's asset; null for the top level or when it can't be loaded.
    std::shared_ptr<Models::MergeTableItemSO> NextLevel() const;

    engine::AssetRef<Models::MergeTableItemSO> _mergeTableItemSO;
    engine::Ref<MergeTableGrid> _connectedToGrid;
    int _mergeTableItemID = 1;
    int _mergeTableItemLevel = 1;
    bool _isInitialized = false;
    std::shared_ptr<Models::MergeTableItemSO> _asset;
};

}  // namespace Tavrin::Merge::Scripts
