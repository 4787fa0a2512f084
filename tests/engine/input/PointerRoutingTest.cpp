/*
 * Drives scripted pointer input through a world with UI canvases and checks which object receives
 * each press, drag, release and click. Tests build boxes on canvases, attach recorders or click
 * counters, then send taps, scripts or raw device events and compare the trace with the exact
 * expected order. The fixture owns the trace that its recorders write to, so a test with several
 * phases clears it between them. Changes to the hierarchy or to components between phases have to
 * affect the next tap.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Mask.h"
#include "engine/ui/UiTestScene.h"

namespace {

using engine::Vec2;
using Trace = std::vector<std::string>;
using uitest::Recorder;

class PointerRouting : public ::testing::Test, public uitest::UiTestScene {
protected:
    Trace trace;

    // Recorders made here write to the one trace, so the order of events across different objects
    // can be checked too.
    Recorder* Handler(engine::Object* o) { return o->AddComponent<Recorder>(trace); }
    // The counter is captured by reference, so it has to live for as long as the button can still
    // be clicked.
    engine::Button* MakeButton(engine::Object* o, int& clicks) {
        auto* b = o->AddComponent<engine::Button>();
        auto token = std::make_shared<engine::Subscription>(b->OnClick.Subscribe([&clicks] { ++clicks; }));
        _tokens.push_back(token);
        return b;
    }

private:
    // Keeps the subscriptions alive beyond MakeButton, until the fixture itself goes away.
    std::vector<std::shared_ptr<engine::Subscription>> _tokens;
};

TEST_F(PointerRouting, HigherSortingOrderWinsThenHierarchyOrder) {
    auto* high = MakeCanvas("High", 5);
    auto* low = MakeCanvas("Low", 0);
    // Both boxes cover the same pixels, so only the canvas order can decide between them.
    Handler(Box("A", high, 100, 100, 200, 200));
    Handler(Box("B", low, 100, 100, 200, 200));

    Tap({150, 150});
    EXPECT_EQ(trace, (Trace{"A:down", "A:up", "A:click"}));

    // Equal orders: the canvas later in the hierarchy is on top.
    trace.clear();
    high->GetComponent<engine::Canvas>()->SetSortingOrder(0);
    Tap({150, 150});
    EXPECT_EQ(trace, (Trace{"B:down", "B:up", "B:click"}));

    trace.clear();
    // Moving Low to the front of the hierarchy makes High the later canvas, which puts A back on
    // top at equal orders.
    low->GetTransform().SetAsFirstSibling();
    Tap({150, 150});
    EXPECT_EQ(trace, (Trace{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerRouting, LaterSiblingIsOnTopAndOnlyTheTopmostGetsThePress) {
    auto* canvas = MakeCanvas("Canvas");
    auto* first = Box("First", canvas, 100, 100, 200, 200);
    // First spans 100 to 300 and Second 150 to 350 on both axes, so (200, 200) lies in both and
    // (120, 120) in First alone.
    auto* second = Box("Second", canvas, 150, 150, 200, 200);
    Handler(first);
    Handler(second);

    Tap({200, 200});
    EXPECT_EQ(trace, (Trace{"Second:down", "Second:up", "Second:click"}));

    trace.clear();
    Tap({120, 120});  // only First is there
    EXPECT_EQ(trace, (Trace{"First:down", "First:up", "First:click"}));

    trace.clear();
    second->GetTransform().SetAsFirstSibling();
    Tap({200, 200});
    EXPECT_EQ(trace, (Trace{"First:down", "First:up", "First:click"}));
}

TEST_F(PointerRouting, NestedCanvasOverridingSortingRisesAboveLaterSiblings) {
    auto* canvas = MakeCanvas("Canvas");
    auto* nested = Box("Nested", canvas, 0, 0, 500, 500);
    // Nested's own image must not take the press, so that the contest is between Inner and Cover
    // only.
    nested->GetComponent<engine::Image>()->SetRaycastTarget(false);
    nested->AddComponent<engine::Canvas>();
    Handler(Box("Inner", nested, 100, 100, 100, 100));
    Handler(Box("Cover", canvas, 0, 0, 500, 500));

    // Without the override a nested canvas keeps its place among its siblings, so the later Cover
    // lies over it.
    Tap({150, 150});
    EXPECT_EQ(trace.front(), "Cover:down");

    trace.clear();
    auto* nc = nested->GetComponent<engine::Canvas>();
    // With the override, Nested sorts by its own order 1 against the outer canvas and rises above
    // Cover.
    nc->SetOverrideSorting(true);
    nc->SetSortingOrder(1);
    Tap({150, 150});
    EXPECT_EQ(trace.front(), "Inner:down");
}

TEST_F(PointerRouting, PressGoesToNearestAncestorThatHandlesPresses) {
    auto* canvas = MakeCanvas("Canvas");
    auto* outer = Box("Outer", canvas, 0, 0, 600, 600);
    auto* mid = Box("Mid", outer, 0, 0, 600, 600);
    Box("Leaf", mid, 100, 100, 100, 100);
    Handler(outer);

    // The press hits Leaf and passes Mid, as neither has a handler, and ends at Outer. After the
    // release no object may remain recorded as pressed.
    Tap({150, 150});
    EXPECT_EQ(trace, (Trace{"Outer:down", "Outer:up", "Outer:click"}));
    EXPECT_EQ(Events().PressedObject(0), nullptr);
}

// What covers a button decides whether a tap reaches it.
TEST_F(PointerRouting, CoverAboveButtonPassesOrBlocks) {
    // One way to set up the cover, and the clicks the button beneath should then count.
    struct Case {
        const char* name;
        void (*setup)(engine::Object* cover);
        int clicks;
    };
    // The setups capture nothing, which is what lets the lambdas convert to plain function
    // pointers.
    const Case cases[] = {
        {"raycast image blocks", [](engine::Object*) {}, 0},
        {"non-raycast image", [](engine::Object* c) { c->GetComponent<engine::Image>()->SetRaycastTarget(false); }, 1},
        {"disabled image", [](engine::Object* c) { c->GetComponent<engine::Image>()->SetEnabled(false); }, 1},
        {"inactive cover", [](engine::Object* c) { c->SetActive(false); }, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* canvas = MakeCanvas("Canvas");
        int clicks = 0;
        MakeButton(Box("Button", canvas, 100, 100, 200, 100), clicks);
        c.setup(Box("Cover", canvas, 0, 0, 400, 400));
        Tap({150, 150});
        EXPECT_EQ(clicks, c.clicks);
        // The canvas goes away only once the world steps. Without both lines it would still take
        // part in the next case's tap.
        canvas->Destroy();
        world.Step();
    }
}

TEST_F(PointerRouting, DisabledButtonNeverClicksButStillCoversWhatIsBeneath) {
    auto* canvas = MakeCanvas("Canvas");
    int beneathClicks = 0, clicks = 0;
    MakeButton(Box("Beneath", canvas, 0, 0, 400, 400), beneathClicks);
    auto* button = MakeButton(Box("Button", canvas, 100, 100, 200, 100), clicks);

    // A button that is not interactable still takes the press, so the tap neither clicks it nor
    // falls through to Beneath.
    button->SetInteractable(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(beneathClicks, 0);

    button->SetInteractable(true);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);

    // A disabled button component no longer handles presses: the press goes up to the next
    // handler, here none, and nothing clicks.
    button->SetEnabled(false);
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(beneathClicks, 0);
}

TEST_F(PointerRouting, DragStartsAtTheThresholdAndSendsOneDragPerFrame) {
    auto* canvas = MakeCanvas("Canvas");
    auto* rec = Handler(Box("A", canvas, 0, 0, 500, 500));
    // The threshold in force is 10 px: a move to x = 109 is 9 px from the press and sends nothing,
    // and x = 110 begins the drag.
    engine::PointerScript s;
    s.At(0).Down(0, {100, 100});
    s.At(1).Move(0, {109, 100});                               // 9 px: still a press
    s.At(2).Move(0, {110, 100}).Move(0, {120, 100}).Move(0, {130, 104});  // past it: one begin, one drag
    s.At(3);                                                   // no movement: no drag
    s.At(4).Move(0, {140, 104});
    s.At(5).Up(0, {140, 104});
    s.Run(world);

    EXPECT_EQ(trace, (Trace{"A:down", "A:begin", "A:drag", "A:drag", "A:up", "A:end"}));
    // The drag carries the latest position of its frame and the movement since the last event.
    const auto& firstDrag = rec->events[2];
    EXPECT_EQ(firstDrag.position, Vec2(130, 104));
    // The delta runs from the press at (100, 100) to (130, 104), because the 9 px move in the
    // frame before sent no event.
    EXPECT_EQ(firstDrag.delta, Vec2(30, 4));
    EXPECT_EQ(firstDrag.pressPosition, Vec2(100, 100));
    EXPECT_TRUE(firstDrag.dragging);
    EXPECT_EQ(rec->events[3].delta, Vec2(10, 0));
    EXPECT_EQ(firstDrag.pressed.Get(), &rec->GetObject());
}

TEST_F(PointerRouting, DragThresholdIsConfigurable) {
    auto* canvas = MakeCanvas("Canvas");
    Handler(Box("A", canvas, 0, 0, 500, 500));
    Events().SetDragThreshold(30);
    engine::PointerScript s;
    // The pointer travels 25 px in all, which stays under 30, so the press still ends in a click.
    s.Drag(0, {100, 100}, {125, 100}, 5);
    s.Run(world);
    EXPECT_EQ(trace, (Trace{"A:down", "A:up", "A:click"}));
}

TEST_F(PointerRouting, DragAcrossAnotherWidgetStaysWithThePressedOne) {
    auto* canvas = MakeCanvas("Canvas");
    Handler(Box("A", canvas, 0, 0, 200, 200));
    Handler(Box("B", canvas, 400, 0, 200, 200));
    engine::PointerScript s;
    // Each of the four moves covers 100 px, so the first one already begins the drag. The release
    // happens over B, which must receive nothing.
    s.Drag(0, {100, 100}, {500, 100}, 4);
    s.Run(world);
    EXPECT_EQ(trace, (Trace{"A:down", "A:begin", "A:drag", "A:drag", "A:drag", "A:drag", "A:up", "A:end"}));
}

TEST_F(PointerRouting, ClickOnlyWhenReleasedOverThePressedObject) {
    auto* canvas = MakeCanvas("Canvas");
    int clicks = 0, otherClicks = 0;
    MakeButton(Box("Button", canvas, 0, 0, 200, 200), clicks);
    MakeButton(Box("Other", canvas, 400, 0, 200, 200), otherClicks);

    engine::PointerScript away;
    // Neither button may click: the pressed one is no longer under the pointer, and the other was
    // never pressed.
    away.Drag(0, {100, 100}, {500, 100}, 3);  // released over the other button
    away.Run(world);
    EXPECT_EQ(clicks, 0);
    EXPECT_EQ(otherClicks, 0);

    // Out and back in: a button has no drag handlers, so the drag does not cancel its click.
    engine::PointerScript back;
    back.At(0).Down(0, {100, 100}).At(1).Move(0, {500, 100}).At(2).Move(0, {150, 100}).Up(0, {150, 100});
    back.Run(world);
    EXPECT_EQ(clicks, 1);

    // An object with drag handlers does not click once its drag began.
    auto* dragged = Box("Dragged", canvas, 0, 400, 200, 200);
    Handler(dragged);
    engine::PointerScript drag;
    drag.Drag(0, {50, 450}, {150, 450}, 2);
    drag.Run(world);
    // The buttons above do not write to the trace, so it holds the events of Dragged alone.
    EXPECT_EQ(trace, (Trace{"Dragged:down", "Dragged:begin", "Dragged:drag", "Dragged:drag", "Dragged:up", "Dragged:end"}));
}

TEST_F(PointerRouting, MaskClipsHitsOfItsMaskableChildren) {
    auto* canvas = MakeCanvas("Canvas");
    Handler(Box("Beneath", canvas, 0, 0, 1000, 1000));
    auto* viewport = Box("Viewport", canvas, 100, 100, 200, 200);
    // The viewport still clips its children but takes no presses itself, so a tap can reach only
    // Content or Beneath.
    viewport->GetComponent<engine::Image>()->SetRaycastTarget(false);
    viewport->AddComponent<engine::Mask>();
    // Content covers x from 100 to 700 on the canvas, while the mask lets through only 100 to 300.
    // The tap at 450 therefore falls to Beneath.
    auto* content = Box("Content", viewport, 0, 0, 600, 200);  // runs past the viewport's right edge
    Handler(content);

    Tap({150, 150});
    Tap({450, 150});  // on the content, but outside the mask
    EXPECT_EQ(trace, (Trace{"Content:down", "Content:up", "Content:click", "Beneath:down", "Beneath:up", "Beneath:click"}));

    trace.clear();
    // A graphic that is not maskable ignores the mask for hits as well, so the same point now
    // reaches Content.
    content->GetComponent<engine::Image>()->SetMaskable(false);
    Tap({450, 150});
    EXPECT_EQ(trace.front(), "Content:down");
}

TEST_F(PointerRouting, MultiTouchOffListensToTheFirstPointerOnly) {
    auto* canvas = MakeCanvas("Canvas");
    Handler(Box("A", canvas, 0, 0, 200, 200));
    Handler(Box("B", canvas, 400, 0, 200, 200));
    Events().SetMultiTouch(false);

    engine::PointerScript s;
    // Pointer 1 goes down while pointer 0 is held, so its whole press, including the move and the
    // release, has to be ignored.
    s.At(0).Down(0, {100, 100}).Down(1, {500, 100});
    s.At(1).Move(1, {560, 100}).Up(1, {560, 100});
    s.At(2).Up(0, {100, 100});
    s.At(3).Down(1, {500, 100});  // the first is up: a new pointer is taken
    s.At(4).Up(1, {500, 100});
    s.Run(world);
    EXPECT_EQ(trace, (Trace{"A:down", "A:up", "A:click", "B:down", "B:up", "B:click"}));

    trace.clear();
    Events().SetMultiTouch(true);
    engine::PointerScript both;
    // Pointer 1 is released first, and the trace keeps that order: B finishes before A.
    both.At(0).Down(0, {100, 100}).Down(1, {500, 100}).At(1).Up(1, {500, 100}).Up(0, {100, 100});
    both.Run(world);
    EXPECT_EQ(trace, (Trace{"A:down", "B:down", "B:up", "B:click", "A:up", "A:click"}));
}

TEST_F(PointerRouting, RaycastersCanBeRemovedAndAddedAtRunTime) {
    auto* canvas = MakeCanvas("Canvas");
    Handler(Box("A", canvas, 0, 0, 200, 200));
    auto* raycaster = canvas->GetComponent<engine::GraphicRaycaster>();

    raycaster->SetEnabled(false);
    Tap({100, 100});
    EXPECT_TRUE(trace.empty());

    raycaster->SetEnabled(true);
    Tap({100, 100});
    EXPECT_EQ(trace.size(), 3u);

    trace.clear();
    // Destruction takes effect with the step, after which the raycaster must be gone from the
    // event system's count too.
    world.Destroy(raycaster);
    world.Step();
    Tap({100, 100});
    EXPECT_TRUE(trace.empty());
    EXPECT_EQ(Events().RaycasterCount(), 0u);

    // A raycaster added later has to join the routing without rebuilding the canvas.
    canvas->AddComponent<engine::GraphicRaycaster>();
    Tap({100, 100});
    EXPECT_EQ(trace.size(), 3u);
}

TEST_F(PointerRouting, CanvasScaledToAnotherScreenRoutesByScreenPixels) {
    world.SetScreenSize(540, 960);  // half the reference: one canvas unit is half a pixel
    auto* canvas = MakeCanvas("Canvas");
    Handler(Box("A", canvas, 200, 200, 200, 200));  // pixels 100..200
    Tap({150, 150});
    // This point would hit A if pixels were mistaken for canvas units, where the box spans 200 to
    // 400.
    Tap({250, 250});
    EXPECT_EQ(trace, (Trace{"A:down", "A:up", "A:click"}));
}

// Fails inside the press handler, to show that the exception is caught and logged rather than
// ending the frame.
class Thrower : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData&) override { throw std::runtime_error("boom"); }
};

// Destroys its own object in the middle of the press, which leaves the pointer held with its
// target gone.
class Destroyer : public engine::Component, public engine::IPointerDownHandler {
public:
    void OnPointerDown(const engine::PointerEventData&) override { GetObject().Destroy(); }
};

TEST_F(PointerRouting, FaultsInHandlersAndTargetsDoNotStopInput) {
    engine::ScopedLogCapture log;
    auto* canvas = MakeCanvas("Canvas");
    auto* a = Box("A", canvas, 0, 0, 200, 200);
    a->AddComponent<Thrower>();
    // The recorder sits on the same object as the thrower and still has to get the press, the
    // release and the click.
    Handler(a);
    auto* b = Box("B", canvas, 400, 0, 200, 200);
    b->AddComponent<Destroyer>();

    engine::PointerScript s;
    s.At(0).Down(0, {100, 100}).Down(1, {500, 100});
    // Pointer 1 moves and lifts after its target was destroyed, and neither event may fail or
    // leave a press behind.
    s.At(1).Move(1, {560, 100});
    s.At(2).Up(1, {560, 100}).Up(0, {100, 100});
    s.Run(world, 2);

    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "boom"));
    EXPECT_EQ(trace, (Trace{"A:down", "A:up", "A:click"}));
    EXPECT_EQ(Events().PressedPointerCount(), 0);
}

TEST_F(PointerRouting, BadDeviceEventsAreDroppedOrRepaired) {
    engine::ScopedLogCapture log;
    auto* canvas = MakeCanvas("Canvas");
    Handler(Box("A", canvas, 0, 0, 200, 200));

    // None of these three events may reach A, though the points of the first two lie inside its
    // box. Only the NaN position has its warning checked.
    Events().PointerUp(3, {100, 100});     // up with no down
    Events().PointerMove(4, {100, 100});   // move with no down
    Events().PointerDown(0, {NAN, 100});   // not a position
    world.Step();
    EXPECT_TRUE(trace.empty());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "non-finite"));

    // A second down without an up ends the first press without a click.
    engine::PointerScript s;
    // The trace shows the repair: the second down first sends the missing release, with no click,
    // and then starts a press that clicks normally.
    s.At(0).Down(0, {100, 100}).At(1).Down(0, {50, 50}).At(2).Up(0, {50, 50});
    s.Run(world);
    EXPECT_EQ(trace, (Trace{"A:down", "A:up", "A:down", "A:up", "A:click"}));

    // A flood is capped rather than queued without bound.
    trace.clear();
    // Events wait for the next step, so these 1000 moves pile up within a single frame and pass
    // the cap.
    for (int i = 0; i < 1000; ++i) Events().PointerMove(0, {1, 1});
    world.Step();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "too many pointer events"));
}

}  // namespace
