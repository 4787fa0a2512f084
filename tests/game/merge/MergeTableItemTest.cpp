/*
 * Checks how table items behave when their item asset is absent, unreadable or at the end of its
 * chain, and that the shipped assets form a chain that loads. The fixture tests start with Load()
 * and then either add objects from JSON text to the same world or call the merge methods directly,
 * without a drag. The last test stands outside the fixture, so it registers the types and resets
 * the shared engine state itself before it walks the assets.
 */
#include <gtest/gtest.h>

#include "MergeTableFixture.h"

#include "engine/core/Object.h"
#include "engine/scene/Assets.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Resources.h"
#include "game/merge/MergeTableItemSO.h"

namespace merge_test {

using MergeTableItemTest = MergeTableTest;

TEST_F(MergeTableItemTest, AnItemWithoutAReadableAssetIsKindOneLevelOneAndNeverMerges) {
    Load();
    engine::ScopedLogCapture log;
    TempData& folder = data;
    // The field holds text where the item ID is a number, so the file exists and parses as JSON
    // but cannot become an item asset.
    folder.Write("Broken.json", R"({"type": "MergeTableItemSO", "fields": {"itemID": "one"}})");
    ASSERT_TRUE(engine::SceneLoader::LoadText(*world, R"({"objects": [
      {"name": "NoAsset", "components": [{"type": "MergeTableItemBase"}]},
      {"name": "EmptyName", "components": [{"type": "MergeTableItemBase", "fields": {"_mergeTableItemSO": ""}}]}]})",
                                              "Items.json"));
    auto items = world->FindAll<MergeTableItemBase>();
    ASSERT_EQ(items.size(), 2u);
    for (MergeTableItemBase* item : items) {
        // Both forms, a missing field and an empty asset name, must end in the same uninitialized
        // state with the fallback values 1 and 1.
        EXPECT_FALSE(item->IsInitialized());
        EXPECT_EQ(item->GetTableItemID(), 1);
        EXPECT_EQ(item->GetTableItemLevel(), 1);
    }
    // The two items share kind 1 and level 1, so equality alone would allow the merge; the absent
    // next level is what forbids it.
    EXPECT_FALSE(items[0]->GetCanMerge(*items[1])) << "no asset, no next level";
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no item asset"));

    std::string error;
    EXPECT_EQ(engine::Assets::TryLoad<Tavrin::Merge::Models::MergeTableItemSO>("Broken", error), nullptr);
    // The error text has to name the file and the field, so that a broken asset can be found from
    // the message alone.
    EXPECT_NE(error.find("Broken.json"), std::string::npos) << error;
    EXPECT_NE(error.find("itemID"), std::string::npos) << error;
}

TEST_F(MergeTableItemTest, AMergeThatCannotHappenLosesNothing) {
    Layout layout;
    // Slots 0 and 1 hold an equal pair at the top level, and slot 2 holds an item that does have a
    // next level, for the attempt to merge it with itself.
    layout.items = {"A3", "A3", "A1", ""};
    Load(layout);
    engine::ScopedLogCapture log;
    MergeTableItemBase* top = ItemIn(0);
    MergeTableItemBase* other = ItemIn(1);
    top->MergeWithItem(*other);  // the top level has no next one
    top->TryMerge(*other);
    // An item equals itself in kind and level, so merging must rule out identity separately;
    // otherwise the item would be used up by its own merge.
    ItemIn(2)->MergeWithItem(*ItemIn(2));
    // A frame passes before the table is read, so a removal or level change put off until the next
    // step would show up too.
    world->Step();
    EXPECT_EQ(Table(), (std::vector<std::string>{"A3", "A3", "A1", ""}));
    EXPECT_FALSE(ItemIn(2)->GetCanMerge(*ItemIn(2)));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no next level"));
}

TEST_F(MergeTableItemTest, ALabelWithoutAnItemHidesItself) {
    Load();
    ASSERT_TRUE(engine::SceneLoader::LoadText(
        *world, R"({"objects": [{"name": "Orphan", "components": [{"type": "Label"}, {"type": "MergeTableItemUI"}]}]})",
        "Orphan.json"));
    engine::Object* orphan = world->Find("Orphan");
    ASSERT_NE(orphan, nullptr);
    world->Step();
    EXPECT_FALSE(orphan->ActiveSelf());
}

// The assets and the item template the game ships.
TEST(MergeTableShippedData, TheItemChainAndTemplateLoadCleanly) {
    engine::detail::EventBase::ClearAll();
    engine::RegisterEngineTypes();
    RegisterMergeTypes();
    engine::DataFolder::Reset();
    engine::ScopedLogCapture log;
    using Tavrin::Merge::Models::MergeTableItemSO;
    std::string name = "MergeTableItemSO_Level1";
    // Each asset names its successor and an empty name ends the walk, so the level counter must
    // match the stored level at each stop.
    for (int level = 1; !name.empty(); ++level) {
        SCOPED_TRACE(name);
        std::string error;
        auto asset = engine::Assets::TryLoad<MergeTableItemSO>(name, error);
        ASSERT_NE(asset, nullptr) << error;
        EXPECT_EQ(asset->itemLevel, level);
        EXPECT_EQ(asset->itemID, 1);
        name = asset->nextLevelMergeTableItemSO.Name();
        // A level mismatch does not stop the test, so a chain that pointed back to itself would
        // loop on; this fatal check ends it at the fourth asset.
        ASSERT_LE(level, 3) << "the chain ends";
    }
    engine::World world;
    auto prefab = engine::Resources::Load("MergeTableItem");
    ASSERT_NE(prefab, nullptr);
    engine::Object* spawned = engine::Instantiate(world, *prefab);
    ASSERT_NE(spawned, nullptr);
    world.Step();
    auto* item = spawned->GetComponent<MergeTableItemBase>();
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->IsInitialized());
    EXPECT_EQ(item->GetComponentsInChildren<engine::Label>().at(0)->Text(), "Lv.1");
    // The capture began before the first asset was loaded, so these counts cover the chain, the
    // template and its first frame.
    EXPECT_EQ(log->Count(engine::LogLevel::Warning), 0);
    EXPECT_EQ(log->Count(engine::LogLevel::Error), 0);
    world.Shutdown();
}

}  // namespace merge_test
