/*
 * Plays the merge table through pointer drags, button presses and timed frames, and compares the
 * result slot by slot. A Layout names the asset in each of the four slots, with an empty string
 * for a free one; Load() builds the scene from it, Drag() acts on slot positions, and Table()
 * reads the slots back in the same form. A merge is animated with input switched off, so tests
 * that merge must let Seconds() run before they read the outcome, while a plain move or a return
 * home is complete much sooner.
 */
#include "MergeTableFixture.h"

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"

namespace merge_test {

namespace {
// Compares each axis within 0.001, since positions that went through screen coordinates and
// animation carry rounding; the text tells which check failed.
void ExpectNear(const engine::Vec3& actual, const engine::Vec3& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.z, expected.z, 1e-3f) << what;
}
}  // namespace

TEST_F(MergeTableTest, DropOnAnEqualItemMergesIntoTheNextLevel) {
    Layout layout;
    layout.items = {"A1", "A1", "", "A2"};
    Load(layout);
    MergeTableItemBase* target = ItemIn(1);
    // A Ref rather than a raw pointer, because the item is destroyed by the merge and the test
    // later asks whether it is gone.
    engine::Ref<MergeTableItemBase> dragged = ItemIn(0);
    EXPECT_EQ(LabelOf(*target), "Lv.1");
    int changes = 0;
    // The token is held for the rest of the test, so a second, unwanted level change would be
    // counted as well.
    auto token = target->ChangedLevel.Subscribe([&] { ++changes; });

    Drag(SnapPoint(0), SnapPoint(1));
    EXPECT_FALSE(InputOn()) << "input is off while the merge plays";
    EXPECT_LT(target->GetTransform().Position().x, kSlotX[1]) << "the target starts on the left";

    // A drag during the animation is ignored.
    Drag(SnapPoint(3), SnapPoint(2));
    EXPECT_EQ(ItemIn(3)->ItemAssetName(), "A2");
    ExpectNear(ItemIn(3)->GetTransform().Position(), SnapPoint(3), "an ignored drag moves nothing");

    // The move and the scaling run one after the other, so their lengths add up; the extra 0.1 s
    // leaves room for frame rounding.
    Seconds(MergeAnimator::kMoveSeconds + MergeAnimator::kScaleSeconds + 0.1);
    EXPECT_TRUE(InputOn());
    EXPECT_EQ(Table(), (std::vector<std::string>{"", "A2", "", "A2"}));
    // The item dropped on is the one that survives and is raised a level, so pointers to it stay
    // valid across the merge.
    EXPECT_EQ(ItemIn(1), target);
    EXPECT_FALSE(dragged) << "the dragged item is gone";
    EXPECT_EQ(target->GetTableItemLevel(), 2);
    EXPECT_EQ(LabelOf(*target), "Lv.2");
    EXPECT_EQ(changes, 1);
    ExpectNear(target->GetTransform().Position(), SnapPoint(1), "the result stands in its slot");
    ExpectNear(target->GetTransform().LocalScale(), engine::Vec3(1), "and is full size");
    // The controller must let go of the dragged item, which no longer exists at this point.
    EXPECT_EQ(world->FindFirst<MergeController>()->LastDraggedItem(), nullptr);

    // The result merges on up the chain, into the slot of the item it is dropped on.
    Drag(SnapPoint(1), SnapPoint(3));
    // By now slots 1 and 3 both hold A2, so this is an equal pair again and A3 ends up in slot 3.
    Seconds(0.7);
    EXPECT_EQ(Table(), (std::vector<std::string>{"", "", "", "A3"}));
    EXPECT_EQ(LabelOf(*ItemIn(3)), "Lv.3");
}

TEST_F(MergeTableTest, DropOnAnEmptySlotMovesTheItemThere) {
    Layout layout;
    layout.items = {"A1", "", "", ""};
    Load(layout);
    MergeTableItemBase* item = ItemIn(0);
    Drag(SnapPoint(0), SnapPoint(2));
    EXPECT_EQ(Table(), (std::vector<std::string>{"", "", "A1", ""}));
    // The item's own link to its slot must change along with the slot's content; Table() alone
    // would not show a stale link.
    EXPECT_EQ(item->GetConnectedGrid(), &Grid(2));
    ExpectNear(item->GetTransform().Position(), SnapPoint(2), "snapped to the new slot");
    EXPECT_TRUE(InputOn());
}

TEST_F(MergeTableTest, EveryOtherDropSendsTheItemBack) {
    // A point at the height of the fake plane and away from the slots, so the release finds
    // nothing to drop on.
    const engine::Vec3 emptySpace{0, kPlaneTop, 3};
    struct Case {
        const char* name;
        std::vector<std::string> items;
        engine::Vec3 dropAt;
        int busySlot;
    };
    // A busySlot of -1 marks no slot as busy. In the last row slot 1 is empty, so only its busy
    // state can turn the item away.
    const Case cases[] = {
        {"empty space", {"A1", "A1", "", ""}, emptySpace, -1},
        {"its own slot", {"A1", "A1", "", ""}, SnapPoint(0), -1},
        {"another level", {"A1", "A2", "", ""}, SnapPoint(1), -1},
        {"another kind", {"A1", "B1", "", ""}, SnapPoint(1), -1},
        {"an equal top-level item", {"A3", "A3", "", ""}, SnapPoint(1), -1},
        {"an empty busy slot", {"A1", "", "", ""}, SnapPoint(1), 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs a new world, because Load() would otherwise add its scene to what the
        // previous row left behind.
        Restart();
        Layout layout;
        layout.items = c.items;
        layout.busySlot = c.busySlot;
        Load(layout);
        MergeTableItemBase* item = ItemIn(0);
        Drag(SnapPoint(0), c.dropAt);
        world->Step();
        // The expected table is the starting one, so this also proves that the item in slot 1 was
        // neither moved nor raised.
        EXPECT_EQ(Table(), c.items);
        EXPECT_EQ(item->GetConnectedGrid(), &Grid(0));
        ExpectNear(item->GetTransform().Position(), SnapPoint(0), "back in its slot");
        EXPECT_TRUE(InputOn());
        // A refused drop must not start the merge animation, which would switch the input off.
        EXPECT_FALSE(MergeAnimator::instance()->IsAnimating());
    }
}

TEST_F(MergeTableTest, DraggedItemFloatsAboveTheSlotOrTheFakePlane) {
    Layout layout;
    layout.items = {"A1", "", "", ""};
    Load(layout);
    MergeTableItemBase* item = ItemIn(0);

    // The last argument keeps the pointer down, so the item can be examined while it is still
    // being dragged.
    Drag(SnapPoint(0), {kSlotX[2], 0, 0.2f}, false);
    EXPECT_EQ(world->FindFirst<MergeController>()->DraggingItem(), item);
    // The item floats one unit above whatever surface lies under the pointer, here the top of slot
    // 2, and follows the pointer in x and z.
    ExpectNear(item->GetTransform().Position(), {kSlotX[2], kSlotTop + 1, 0.2f}, "over a slot: its surface");

    engine::PointerScript away;
    // The pointer script is fed by hand because the drag is already under way; a new Drag() would
    // begin with another press.
    away.At(0).Move(0, Screen({1.0f, 0, 3.0f}));
    away.Feed(world->GetSystem<engine::EventSystem>(), 0);
    world->Step();
    // With no slot underneath, the height is taken from the fake plane plus the same one unit, so
    // the item does not drop out of sight between slots.
    ExpectNear(item->GetTransform().Position(), {1.0f, kPlaneTop + 1, 3.0f}, "elsewhere: the fake plane");

    Release({1.0f, 0, 3.0f});
    ExpectNear(item->GetTransform().Position(), SnapPoint(0), "dropped on nothing: back home");
}

TEST_F(MergeTableTest, WithoutACameraDragsAreIgnored) {
    Layout layout;
    layout.items = {"A1", "", "", ""};
    // Without a main camera a screen point cannot be turned into a place on the table, and the
    // drag has to end without an effect.
    layout.mainCamera = false;
    Load(layout);
    Drag(SnapPoint(0), SnapPoint(2));
    EXPECT_EQ(Table(), (std::vector<std::string>{"A1", "", "", ""}));
    ExpectNear(ItemIn(0)->GetTransform().Position(), SnapPoint(0), "untouched");
}

TEST_F(MergeTableTest, SpawnButtonFillsTheFirstFreeSlotInListOrder) {
    Layout layout;
    // Slot 0 is free, slot 1 is taken and slot 2 is free but busy, so the presses must fill slot
    // 0, then slot 3, then nothing.
    layout.items = {"", "A2", "", ""};
    layout.busySlot = 2;
    Load(layout);
    auto* button = world->FindFirst<engine::Button>();
    ASSERT_NE(button, nullptr);

    button->Press();
    EXPECT_EQ(Table(), (std::vector<std::string>{"A1", "A2", "", ""}));
    button->Press();
    EXPECT_EQ(Table(), (std::vector<std::string>{"A1", "A2", "", "A1"})) << "a busy slot is passed over";
    // Items are counted in the whole world, since an item created without a slot would not appear
    // in Table().
    const std::size_t items = world->FindAll<MergeTableItemBase>().size();
    button->Press();
    EXPECT_EQ(world->FindAll<MergeTableItemBase>().size(), items) << "a full table makes nothing";

    // The position is read after a frame, while the slot contents above were already right within
    // the press itself.
    world->Step();
    ExpectNear(ItemIn(3)->GetTransform().Position(), SnapPoint(3), "a spawned item stands in its slot");
    EXPECT_EQ(LabelOf(*ItemIn(3)), "Lv.1");

    // Spawned items take part like any other.
    Drag(SnapPoint(0), SnapPoint(3));
    Seconds(0.7);
    EXPECT_EQ(Table(), (std::vector<std::string>{"", "A2", "", "A2"}));
}

// An item that goes away mid-merge must not leave the table without input.
TEST_F(MergeTableTest, InputComesBackWhenAnItemVanishesMidMerge) {
    struct Case {
        const char* name;
        double after;
        bool destroyTarget;
    };
    // The times are counted from the drop: 0.05 s falls in the move, and 0.3 s in the scaling that
    // follows it.
    const Case cases[] = {
        {"target during the move", 0.05, true},
        {"merger during the move", 0.05, false},
        {"target while it pops up", 0.3, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        Layout layout;
        layout.items = {"A1", "A1", "", ""};
        Load(layout);
        MergeTableItemBase* merger = ItemIn(0);
        MergeTableItemBase* target = ItemIn(1);
        Drag(SnapPoint(0), SnapPoint(1));
        // Fatal, because without a running merge the rest of the row would pass without testing
        // anything.
        ASSERT_FALSE(InputOn());
        Seconds(c.after);
        (c.destroyTarget ? target : merger)->GetObject().Destroy();
        // Longer than what remains of the animation, so input that is still off now would stay off
        // for good.
        Seconds(0.7);
        EXPECT_TRUE(InputOn());
        EXPECT_FALSE(MergeAnimator::instance()->IsAnimating());
        // Holds for the first row alone. The target is gone before the merge took effect, so the
        // merger survives as A1 and has to return to slot 0.
        if (c.destroyTarget && c.after < MergeAnimator::kMoveSeconds) {
            EXPECT_EQ(Table(), (std::vector<std::string>{"A1", "", "", ""}));
            ExpectNear(merger->GetTransform().Position(), SnapPoint(0), "the merger went home");
        }
    }
}

}  // namespace merge_test
