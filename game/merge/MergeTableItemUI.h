#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace Tavrin::Merge::Scripts {

class MergeTableItemBase;

// An item's level label, rewritten whenever a merge raises the item's level.
class MergeTableItemUI : public engine::Component {
public:
    // Without an item the label hides itself.
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

    void OnChangedLevel() { UpdateLevelText(); }
    // "Lv." followed by the item's level.
    void UpdateLevelText();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_targetItemBase", _targetItemBase);
        ar.Field("_targetItemLevelText", _targetItemLevelText);
    }

private:
    void Subscribe();
    void Unsubscribe();

    engine::Ref<MergeTableItemBase> _targetItemBase;
    engine::Ref<engine::Label> _targetItemLevelText;
    bool _started = false;
    bool _subscribed = false;
};

}  // namespace Tavrin::Merge::Scripts
