#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Camera.h"

namespace Tavrin::Merge::Scripts {

class MergeTableGrid;
class MergeTableItemBase;

// Drags items across the merge table with the play area's drag events: an item follows the
// finger, and where it is dropped decides whether it moves, merges or goes back to its slot.
class MergeController : public engine::Component {
public:
    static constexpr float kPickDistance = 100.0f;
    static constexpr float kFollowGridDistance = 30.0f;
    static constexpr float kFollowPlaneDistance = 100.0f;

    void OnFirstFrame() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override { MoveDraggedItem(); }

    void OnDragBegin(engine::Vec3 screenPosition);
    void OnDragging(engine::Vec3 screenPosition);
    void OnDragEnd(engine::Vec3 screenPosition);

    // Keeps the dragged item floating above the last point under the finger.
    void MoveDraggedItem();
    // Snaps the item back to its own slot.
    void CancelDrag(MergeTableItemBase& item);

    // The scene's camera, or else the main camera (kept once found); null when there is none.
    engine::Camera* Camera();

    MergeTableItemBase* DraggingItem() const { return _draggingMergeTableItem.Get(); }
    MergeTableItemBase* LastDraggedItem() const { return _lastDraggedMergeTableItem.Get(); }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_mergeTableGridLayer", _mergeTableGridLayer);
        ar.Field("_fakePlane", _fakePlane);
        ar.Field("_camera", _camera);
    }

private:
    void Subscribe();
    void Unsubscribe();
    // The ray through the screen point against the slot layers.
    std::optional<engine::RaycastHit> CastAtGrids(engine::Camera& camera, const engine::Vec3& screenPosition,
                                                  float maxDistance);
    static MergeTableGrid* GridOf(const std::optional<engine::RaycastHit>& hit);

    int _mergeTableGridLayer = engine::Physics::kAllLayers;
    engine::Ref<engine::BoxCollider> _fakePlane;
    engine::Ref<engine::Camera> _camera;
    engine::Ref<MergeTableItemBase> _draggingMergeTableItem;
    engine::Ref<MergeTableItemBase> _lastDraggedMergeTableItem;
    engine::Vec3 _draggedPos{0, 0, 0};
    engine::Vec3 _movementOffset{0, 1, 0};
    bool _started = false;
    bool _subscribed = false;
};

}  // namespace Tavrin::Merge::Scripts
