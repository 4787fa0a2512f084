/*
 * Lists the merge components for the component registry and the one data type for the asset
 * registry, in a single function that keeps no state of its own.
 */
#include "game/merge/MergeTypes.h"

#include "engine/scene/Assets.h"
#include "engine/scene/ComponentRegistry.h"
#include "game/merge/MergeAnimator.h"
#include "game/merge/MergeController.h"
#include "game/merge/MergeTableGrid.h"
#include "game/merge/MergeTableGridsController.h"
#include "game/merge/MergeTableItemBase.h"
#include "game/merge/MergeTableItemSO.h"
#include "game/merge/MergeTableItemSpawner.h"
#include "game/merge/MergeTableItemUI.h"

void RegisterMergeTypes() {
    using namespace Tavrin::Merge::Scripts;
    using R = engine::ComponentRegistry;
    R::Register<MergeTableItemBase>();
    R::Register<MergeTableGrid>();
    R::Register<MergeTableGridsController>();
    R::Register<MergeAnimator>();
    R::Register<MergeController>();
    R::Register<MergeTableItemUI>();
    R::Register<Tavrin::Testing::Scripts::MergeTableItemSpawner>();
    // MergeTableItemSO is a plain struct and not a Component, so it goes to the asset registry;
    // items and next-level links refer to it through AssetRef.
    engine::Assets::Register<Tavrin::Merge::Models::MergeTableItemSO>();
}
