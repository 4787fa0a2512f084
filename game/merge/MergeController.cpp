/*
 * Turns the input hub's drag events into moves on the merge table. A drag begins by casting a ray
 * at the slots and remembering the item found, follows the finger by storing a world point that is
 * applied every frame, and ends by placing, merging or returning the item. Picking an item up does
 * not unlink it from its slot, so the way back is always the slot it still belongs to. Merges are
 * handed to MergeAnimator, which calls back when the items have met.
 */
#include "game/merge/MergeController.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/merge/MergeAnimator.h"
#include "game/merge/MergeTableGrid.h"
#include "game/merge/MergeTableItemBase.h"
#include "game/shell/InputController.h"

namespace Tavrin::Merge::Scripts {

void MergeController::OnFirstFrame() {
    _started = true;
    Subscribe();
}

void MergeController::OnEnabled() {
    // After a deactivation the first-frame hook does not run again.
    if (_started) Subscribe();
}

void MergeController::OnDisabled() {
    // Unsubscribing comes first, so no drag event arrives while the held item is being put back.
    Unsubscribe();
    // An item left mid-drag would float where the finger was.
    if (MergeTableItemBase* item = _draggingMergeTableItem.Get()) CancelDrag(*item);
    _draggingMergeTableItem = nullptr;
}

// Called from both the first frame and later enables; the flag keeps each handler added once, so a
// drag event is not handled twice.
void MergeController::Subscribe() {
    if (_subscribed) return;
    _subscribed = true;
    InputController::DragBegin.Add(&MergeController::OnDragBegin, this);
    InputController::DragEnd.Add(&MergeController::OnDragEnd, this);
    InputController::Dragging.Add(&MergeController::OnDragging, this);
}

void MergeController::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    InputController::DragBegin.Remove(&MergeController::OnDragBegin, this);
    InputController::DragEnd.Remove(&MergeController::OnDragEnd, this);
    InputController::Dragging.Remove(&MergeController::OnDragging, this);
}

engine::Camera* MergeController::Camera() {
    // Looked up again if the camera it kept has been destroyed.
    if (!_camera) _camera = engine::Camera::Main(GetWorld());
    return _camera.Get();
}

std::optional<engine::RaycastHit> MergeController::CastAtGrids(engine::Camera& camera,
                                                               const engine::Vec3& screenPosition, float maxDistance) {
    const engine::Ray ray = camera.ScreenPointToRay(screenPosition);
    return GetWorld().GetSystem<engine::Physics>().Raycast(ray.origin, ray.direction, maxDistance, _mergeTableGridLayer);
}

// Null both for a miss and for a hit on an object that carries no slot component.
MergeTableGrid* MergeController::GridOf(const std::optional<engine::RaycastHit>& hit) {
    if (!hit) return nullptr;
    engine::Object* object = hit->object.Get();
    return object ? object->GetComponent<MergeTableGrid>() : nullptr;
}

void MergeController::OnDragBegin(engine::Vec3 screenPosition) {
    // One item at a time: a second finger's drag does not steal the first one's item.
    if (_draggingMergeTableItem) return;
    engine::Camera* camera = Camera();
    if (!camera) return;
    MergeTableGrid* grid = GridOf(CastAtGrids(*camera, screenPosition, kPickDistance));
    MergeTableItemBase* item = nullptr;
    if (!grid || !grid->TryGetTableItemConnectedToGrid(item)) return;
    // Two references are kept: the first marks a drag in progress and is cleared on release, the
    // second lasts until a merge has run.
    _draggingMergeTableItem = item;
    _lastDraggedMergeTableItem = item;
}

void MergeController::OnDragging(engine::Vec3 screenPosition) {
    if (!_draggingMergeTableItem) return;
    engine::Camera* camera = Camera();
    if (!camera) return;
    std::optional<engine::RaycastHit> hit = CastAtGrids(*camera, screenPosition, kFollowGridDistance);
    // Between slots the ray finds nothing on the slot layers, so the fake plane gives the item a
    // point to follow.
    if (!hit) {
        if (engine::BoxCollider* plane = _fakePlane.Get()) {
            const engine::Ray ray = camera->ScreenPointToRay(screenPosition);
            hit = plane->Raycast(ray.origin, ray.direction, kFollowPlaneDistance);
        }
    }
    // When neither is hit, the last point stays and the item waits there.
    if (hit) _draggedPos = hit->point;
}

void MergeController::OnDragEnd(engine::Vec3 screenPosition) {
    if (!_draggingMergeTableItem) return;
    // Cleared before the drop is resolved, so the per-frame move no longer pulls the item back
    // under the finger while it is being snapped or animated.
    _draggingMergeTableItem = nullptr;
    MergeTableItemBase* item = _lastDraggedMergeTableItem.Get();
    if (!item) return;
    engine::Camera* camera = Camera();
    // Without a camera the drop can't be placed; the item must not stay where the finger left it.
    if (!camera) return CancelDrag(*item);

    MergeTableGrid* target = GridOf(CastAtGrids(*camera, screenPosition, kPickDistance));
    if (!target) return CancelDrag(*item);

    if (target->IsGridEmpty()) {
        // A busy slot refuses the item; it stays in its own slot instead of belonging nowhere.
        if (target->IsGridBusy()) return CancelDrag(*item);
        // The old slot is emptied before the item is linked to the target; once linked, the item
        // no longer knows which slot it came from.
        if (MergeTableGrid* old = item->GetConnectedGrid()) old->ClearGrid();
        item->SetConnectedGrid(target);
        target->TryPlaceInsideGrid(*item);
        return;
    }

    MergeTableItemBase* other = nullptr;
    target->TryGetTableItemConnectedToGrid(other);
    // An item dropped on its own slot finds itself here, since that slot still holds it, and goes
    // back through the cancel below.
    if (other && other != item && item->GetCanMerge(*other)) {
        // The callback runs after the move, when either item or this controller may be gone, so it
        // holds references that can be tested instead of raw pointers.
        engine::Ref<MergeTableItemBase> into = other;
        engine::Ref<MergeTableItemBase> merger = item;
        engine::Ref<MergeController> self = this;
        MergeAnimator::instance()->AnimateMerge(*other, *item, [into, merger, self] {
            if (into && merger) {
                into->MergeWithItem(*merger);
            } else if (MergeTableItemBase* left = merger.Get()) {
                // The item to merge into went away meanwhile: the merger goes home.
                if (MergeTableGrid* grid = left->GetConnectedGrid()) grid->ResetGridItemPosition();
            }
            // Cleared only if it still names this merger; a later pick may have replaced it.
            if (self && self->_lastDraggedMergeTableItem == merger) self->_lastDraggedMergeTableItem = nullptr;
        });
        return;
    }
    CancelDrag(*item);
}

void MergeController::MoveDraggedItem() {
    if (MergeTableItemBase* item = _draggingMergeTableItem.Get())
        item->GetTransform().SetPosition(_draggedPos + _movementOffset);
}

void MergeController::CancelDrag(MergeTableItemBase& item) {
    if (MergeTableGrid* grid = item.GetConnectedGrid()) {
        // The slot snaps whichever item it holds, so this works only while the slot and the item
        // still point at each other.
        grid->ResetGridItemPosition();
    } else {
        engine::Log::Warning(fmt::format("{0}: {1} has no slot to go back to", ToString(), item.ToString()));
    }
}

}  // namespace Tavrin::Merge::Scripts
