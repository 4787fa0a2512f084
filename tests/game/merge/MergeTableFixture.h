/*
 * Builds a four-slot merge table in a world of its own and plays it with scripted pointer input
 * through a camera that looks straight down. A Layout becomes scene text, Load turns that into
 * live objects, Drag and Release convert world points to screen points and step the world, and
 * Table reads the result back slot by slot. Load has to come before any helper that uses the
 * camera or the grids, and again after Restart, which leaves an empty world.
 */
#pragma once

#include "support/TempDataFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/EventSystem.h"
#include "engine/input/PointerScript.h"
#include "engine/render/Camera.h"
#include "engine/scene/DataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/types/EngineTypes.h"
#include "engine/ui/Label.h"
#include "game/merge/MergeAnimator.h"
#include "game/merge/MergeController.h"
#include "game/merge/MergeTableGrid.h"
#include "game/merge/MergeTableGridsController.h"
#include "game/merge/MergeTableItemBase.h"
#include "game/merge/MergeTypes.h"
#include "game/shell/InputController.h"
#include "game/shell/LevelFlowTypes.h"

namespace merge_test {

using Tavrin::Merge::Scripts::MergeAnimator;
using Tavrin::Merge::Scripts::MergeController;
using Tavrin::Merge::Scripts::MergeTableGrid;
using Tavrin::Merge::Scripts::MergeTableGridsController;
using Tavrin::Merge::Scripts::MergeTableItemBase;

// A data folder of its own holding a small item chain and an item template:
// A1 -> A2 -> A3 (top level), and B1, another kind.
class TempData : public test_support::TempDataFolder {
public:
    TempData() : TempDataFolder("merge") {
        // The last argument is raw JSON, so an asset name carries its own quotes and the end of a
        // chain is a bare null.
        Asset("A1", 1, 1, "\"A2\"");
        Asset("A2", 1, 2, "\"A3\"");
        Asset("A3", 1, 3, "null");
        // Same level as A1 but another itemID, which gives tests a pair that differs in kind
        // alone.
        Asset("B1", 2, 1, "null");
        // The scene's spawner names this template as "Item", so the file name and that field must
        // agree.
        Write("Item.json", R"({"root": {"name": "Spawned", "id": "root", "components": [
            {"type": "MergeTableItemBase", "id": "item", "fields": {"_mergeTableItemSO": "A1"}}],
          "children": [{"name": "Label", "components": [{"type": "Label", "id": "text"},
            {"type": "MergeTableItemUI", "fields": {"_targetItemBase": "item", "_targetItemLevelText": "text"}}]}]}})");
    }
    void Write(const std::string& relative, const std::string& text) const { WriteResource(relative, text); }

private:
    void Asset(const std::string& name, int id, int level, const std::string& next) const {
        // Asset("A2", 1, 2, ...) writes A2.json with itemID 1, itemLevel 2 and "A3" as its next
        // level.
        Write(name + ".json", fmt::format(R"({{"type": "MergeTableItemSO", "fields": {{"itemID": {0}, "itemLevel": {1},
            "nextLevelMergeTableItemSO": {2}}}}})",
                                          id, level, next));
    }
};

// A table of four slots in a row seen from straight above, a fake plane beneath them, the play
// area's input hub on a full-screen catcher, and a spawn button.
class MergeTableTest : public ::testing::Test {
protected:
    static constexpr int kSlots = 4;
    // Slots stand 1.2 apart and their colliders are 1 wide, which leaves a gap of 0.2 between
    // neighbours: slot 0 ends at -1.3 and slot 1 begins at -1.1.
    static constexpr float kSlotX[kSlots] = {-1.8f, -0.6f, 0.6f, 1.8f};
    // Half the height of a slot's 0.2 box, and also the height of its Snap child in the scene
    // text. Change them together.
    static constexpr float kSlotTop = 0.1f;
    // The plane's centre at -0.5 plus half its height of 0.1, which lies below the slots'
    // undersides at -0.1.
    static constexpr float kPlaneTop = -0.45f;

    struct Layout {
        // Must keep kSlots entries, since SceneText reads one for each slot without a bounds
        // check.
        std::vector<std::string> items = std::vector<std::string>(kSlots);  // asset per slot, "" for empty
        // Slot numbers start at 0, so -1 marks no slot as busy.
        int busySlot = -1;
        // When false the camera still exists under another tag. Load finds it by type, so screen
        // points can still be worked out.
        bool mainCamera = true;
    };

    void SetUp() override {
        engine::detail::EventBase::ClearAll();
        engine::RegisterEngineTypes();
        RegisterLevelFlowTypes();
        RegisterMergeTypes();
    }
    void TearDown() override {
        // The world goes before the events are cleared, so its components are gone by then.
        world.reset();
        engine::detail::EventBase::ClearAll();
    }

    static std::string SceneText(const Layout& layout) {
        std::string slots, items, gridIds;
        // Slot and item texts each start with a comma because they are appended after the last
        // fixed object. The optional fields work the same way: an empty string leaves the field
        // out of the JSON.
        for (int i = 0; i < kSlots; ++i) {
            const bool held = !layout.items[static_cast<std::size_t>(i)].empty();
            slots += fmt::format(R"(,
  {{"name": "Slot{0}", "id": "g{0}", "layer": 8, "transform": {{"position": [{1}, 0, 0]}}, "components": [
     {{"type": "BoxCollider", "fields": {{"size": [1, 0.2, 1]}}}},
     {{"type": "MergeTableGrid", "id": "grid{0}", "fields": {{"_connectedItemTransformTarget": "t{0}"{2}{3}}}}}],
   "children": [{{"name": "Snap", "id": "t{0}", "transform": {{"position": [0, 0.1, 0]}}}}]}})",
                                 i, kSlotX[i], held ? fmt::format(R"(, "_tableItemConnectedToGrid": "item{0}")", i) : "",
                                 layout.busySlot == i ? R"(, "_isGridBusy": true)" : "");
            // An item is an object of its own, tied to its slot only by id: slot 2 refers to
            // "item2", so both must be written under the same condition.
            if (held)
                items += fmt::format(R"(,
  {{"name": "Item{0}", "components": [{{"type": "MergeTableItemBase", "id": "item{0}", "fields": {{"_mergeTableItemSO": "{1}"}}}}],
   "children": [{{"name": "Label", "components": [{{"type": "Label", "id": "text{0}"}},
     {{"type": "MergeTableItemUI", "fields": {{"_targetItemBase": "item{0}", "_targetItemLevelText": "text{0}"}}}}]}}]}})",
                                     i, layout.items[static_cast<std::size_t>(i)]);
            gridIds += fmt::format(R"({}"grid{}")", i ? ", " : "", i);
        }
        // The grid layer value 256 is 1 shifted left by 8, the bit for the slots' layer 8. The
        // plane is on layer 9 and so outside that mask.
        return fmt::format(R"({{"objects": [
  {{"name": "Camera", "tag": "{0}", "transform": {{"position": [0, 10, 0]}}, "components": [
     {{"type": "Camera", "fields": {{"orthographic": true, "orthographicSize": 5}}}}]}},
  {{"name": "UI", "components": [{{"type": "Canvas"}}, {{"type": "GraphicRaycaster"}}], "children": [
     {{"name": "Catcher", "components": [
        {{"type": "RectTransform", "fields": {{"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}}},
        {{"type": "Image", "id": "catcherImage", "fields": {{"color": [1, 1, 1, 0]}}}},
        {{"type": "InputController", "fields": {{"_raycastCatcher": "catcherImage"}}}}]}}]}},
  {{"name": "Plane", "id": "planeObject", "layer": 9, "transform": {{"position": [0, -0.5, 0]}}, "components": [
     {{"type": "BoxCollider", "id": "plane", "fields": {{"size": [20, 0.1, 20]}}}}]}},
  {{"name": "Merge", "components": [
     {{"type": "MergeController", "fields": {{"_mergeTableGridLayer": 256, "_fakePlane": "plane"}}}},
     {{"type": "MergeTableGridsController", "fields": {{"_mergeTableGrids": [{1}]}}}}]}},
  {{"name": "Spawn", "components": [{{"type": "Button"}},
     {{"type": "MergeTableItemSpawner", "fields": {{"_mergeTableItemPrefab": "Item"}}}}]}}{2}{3}
]}})",
                           layout.mainCamera ? "MainCamera" : "Untagged", gridIds, slots, items);
    }

    void Load() { Load(Layout()); }
    // A fresh world for the next case of a table.
    void Restart() {
        // The old world is gone before the next one is made, so two never exist together. Load
        // must follow before `camera` is used, because it still points into the old world.
        world.reset();
        engine::detail::EventBase::ClearAll();
        world = std::make_unique<engine::World>();
    }
    void Load(const Layout& layout) {
        ASSERT_TRUE(engine::SceneLoader::LoadText(*world, SceneText(layout), "MergeTable.json"));
        camera = world->FindFirst<engine::Camera>();
        ASSERT_NE(camera, nullptr);
        // The pitch is set after loading, and the check below stops a test whose camera would map
        // points differently.
        camera->GetTransform().SetEulerAngles({90, 0, 0});
        ASSERT_NEAR(camera->GetTransform().Forward().y, -1.0f, 1e-4f) << "the camera looks straight down";
        // One frame runs before the test takes over, so the loaded components have been through a
        // step.
        world->Step();
    }

    // Relies on the order of the id list in the scene text, where entry i is slot i.
    MergeTableGrid& Grid(int slot) { return *MergeTableGridsController::instance()->Grids()[static_cast<std::size_t>(slot)]; }
    // Null means an empty slot, which Table reports as "".
    MergeTableItemBase* ItemIn(int slot) {
        MergeTableItemBase* item = nullptr;
        Grid(slot).TryGetTableItemConnectedToGrid(item);
        return item;
    }
    // The asset of every slot's item, "" for an empty slot.
    std::vector<std::string> Table() {
        std::vector<std::string> out;
        for (int i = 0; i < kSlots; ++i) out.push_back(ItemIn(i) ? ItemIn(i)->ItemAssetName() : "");
        return out;
    }
    // The slot's position plus its Snap offset: slot 2 gives (0.6, 0.1, 0).
    static engine::Vec3 SnapPoint(int slot) { return {kSlotX[slot], kSlotTop, 0}; }
    static std::string LabelOf(MergeTableItemBase& item) {
        // Throws if the item has no label, which fails the test instead of reading past the end.
        return item.GetComponentsInChildren<engine::Label>(true).at(0)->Text();
    }
    bool InputOn() { return InputController::instance()->isActive; }

    // The depth is dropped. With an orthographic camera looking straight down, a point's height
    // does not change where it lands on the screen.
    engine::Vec2 Screen(const engine::Vec3& world) const {
        const engine::Vec3 p = camera->WorldToScreenPoint(world);
        return {p.x, p.y};
    }
    // A finger drag between two world points; the finger stays down unless `release`. It first
    // moves just past the drag threshold, so the drag begins over the item it pressed.
    void Drag(const engine::Vec3& from, const engine::Vec3& to, bool release = true) {
        const engine::Vec2 start = Screen(from);
        const engine::Vec2 end = Screen(to);
        const engine::Vec2 way = end - start;
        const float length = std::sqrt(way.x * way.x + way.y * way.y);
        // Scales the way to 15 pixels: for a drag of 240 pixels to the right it is (15, 0). A drag
        // of no length would divide by zero, so it is nudged to the right instead.
        const engine::Vec2 nudge = length > 0 ? way * (15.0f / length) : engine::Vec2(15, 0);
        engine::PointerScript script;
        const int frames = 4;
        script.At(0).Down(0, start).At(1).Move(0, start + nudge);
        // Moves fall on frames 2 to 5, at a quarter, half, three quarters and all of the way. The
        // last one is exactly at the end point, one frame before the finger lifts.
        for (int f = 1; f <= frames; ++f) script.At(f + 1).Move(0, start + way * (static_cast<float>(f) / frames));
        if (release) script.At(frames + 2).Up(0, end);
        auto& events = world->GetSystem<engine::EventSystem>();
        for (int f = 0; f < script.Length(); ++f) {
            script.Feed(events, f);
            world->Step();
        }
    }
    // Ends a drag made with `release` false; it lifts the same pointer 0 and sends no move first.
    void Release(const engine::Vec3& at) {
        world->GetSystem<engine::EventSystem>().PointerUp(0, Screen(at));
        world->Step();
    }
    // Rounds to whole frames at 60 a second, so 0.5 runs 30 steps.
    void Seconds(double s) {
        for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) world->Step();
    }

    TempData data;
    // Held by pointer so that Restart can replace it within a test. Declared after the data
    // folder, so it is destroyed first.
    std::unique_ptr<engine::World> world = std::make_unique<engine::World>();
    // Owned by the world, and null until Load has found it.
    engine::Camera* camera = nullptr;
};

}  // namespace merge_test
