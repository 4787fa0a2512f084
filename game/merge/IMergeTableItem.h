#pragma once

namespace Tavrin::Merge::Models {

// What the merge table asks of an item.
class IMergeTableItem {
public:
    virtual ~IMergeTableItem() = default;
    virtual void TryMerge(IMergeTableItem& other) = 0;
    virtual void DestroyItem() = 0;
    virtual int GetTableItemID() const = 0;
    virtual int GetTableItemLevel() const = 0;
};

}  // namespace Tavrin::Merge::Models
