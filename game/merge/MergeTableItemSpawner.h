#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Button.h"

namespace Tavrin::Testing::Scripts {

// A button that puts a new item from the template into the merge table's first free slot.
class MergeTableItemSpawner : public engine::Component {
public:
    void OnCreate() override { Initialize(); }
    // Finds the button on this object.
    void Initialize();
    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;

    // Does nothing when every slot is full.
    void SpawnItem();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_mergeTableItemPrefab", _mergeTableItemPrefab);
    }

private:
    void AddListener();
    void RemoveListener();

    engine::TemplateRef _mergeTableItemPrefab;
    engine::Ref<engine::Button> _spawnItemButton;
    bool _isInitialized = false;
    bool _started = false;
    bool _listening = false;
};

}  // namespace Tavrin::Testing::Scripts
