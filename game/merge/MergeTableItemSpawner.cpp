/*
 * Turns clicks on this object's button into new merge-table items. A click takes an empty grid
 * from the grids controller, instantiates the template and hands the item found on it to that
 * grid. The click handler is hooked from the first frame on and taken off while disabled, with
 * _started and _listening keeping it hooked at most once.
 */
#include "game/merge/MergeTableItemSpawner.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/scene/Instantiate.h"
#include "game/merge/MergeTableGridsController.h"
#include "game/merge/MergeTableItemBase.h"

namespace Tavrin::Testing::Scripts {

using Tavrin::Merge::Scripts::MergeTableGrid;
using Tavrin::Merge::Scripts::MergeTableGridsController;
using Tavrin::Merge::Scripts::MergeTableItemBase;

void MergeTableItemSpawner::Initialize() {
    _spawnItemButton = GetComponent<engine::Button>();
    _isInitialized = static_cast<bool>(_spawnItemButton);
    if (!_isInitialized) engine::Log::Warning(fmt::format("{0}: no button on this object", ToString()));
}

void MergeTableItemSpawner::OnFirstFrame() {
    _started = true;
    AddListener();
}

// Skips an enable that comes before OnFirstFrame, which does the first hook itself; later enables
// restore what OnDisabled took off.
void MergeTableItemSpawner::OnEnabled() {
    if (_started) AddListener();
}

void MergeTableItemSpawner::OnDisabled() { RemoveListener(); }

void MergeTableItemSpawner::AddListener() {
    engine::Button* button = _spawnItemButton.Get();
    if (!_isInitialized || _listening || !button) return;
    button->OnClick.Add(&MergeTableItemSpawner::SpawnItem, this);
    _listening = true;
}

void MergeTableItemSpawner::RemoveListener() {
    if (!_listening) return;
    // Cleared even when the button no longer exists, so the flag doesn't claim a hook that is
    // gone.
    _listening = false;
    if (engine::Button* button = _spawnItemButton.Get()) button->OnClick.Remove(&MergeTableItemSpawner::SpawnItem, this);
}

void MergeTableItemSpawner::SpawnItem() {
    MergeTableGridsController* grids = MergeTableGridsController::instance();
    MergeTableGrid* grid = nullptr;
    // Asked for before anything is instantiated, so a full table leaves no object to undo.
    if (!grids || !grids->TryGetEmptyGrid(grid)) return;

    std::shared_ptr<const engine::Template> prefab = _mergeTableItemPrefab.Get();
    if (!prefab) {
        engine::Log::Warning(fmt::format("{0}: no item template to spawn ('{1}')", ToString(), _mergeTableItemPrefab.Name()));
        return;
    }
    engine::Object* spawned = engine::Instantiate(GetWorld(), *prefab);
    if (!spawned) return;
    spawned->GetTransform().SetPosition(engine::Vec3(0));
    spawned->GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    MergeTableItemBase* item = spawned->GetComponent<MergeTableItemBase>();
    if (!item) {
        engine::Log::Warning(fmt::format("{0}: template '{1}' holds no merge-table item", ToString(), prefab->Source()));
        spawned->Destroy();
        return;
    }
    // An item the grid refuses would be left loose in the world, so the new object is destroyed,
    // as it is above when it has no item component.
    if (!grid->TryPlaceInsideGrid(*item)) spawned->Destroy();
}

}  // namespace Tavrin::Testing::Scripts
