/*
 * Pins down how engine::Event adds, removes and raises handlers, and how handlers end with their
 * owners. Listeners write a line to the shared trace through Note, and Take returns the lines so
 * far and empties the trace, so each comparison covers what happened since the previous Take. The
 * cases go from plain member functions to changes during a raise, exceptions, destroyed
 * components, subscription tokens and clearing all events at once.
 */
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "Trace.h"
#include "engine/core/Event.h"
#include "engine/core/World.h"

namespace {

using coretest::Lines;
using coretest::Note;
using coretest::Take;

// A plain (non-component) listener.
struct Listener {
    explicit Listener(std::string n) : name(std::move(n)) {}
    void OnValue(int v) { Note(name + fmt::format(":{}", v)); }
    void Other(int v) { Note(name + fmt::format("-other:{}", v)); }
    std::string name;
};

class EventTest : public ::testing::Test {
protected:
    // The trace is shared between tests, so whatever an earlier one left behind is dropped first.
    void SetUp() override { Take(); }
    engine::Event<int> ev;
};

TEST_F(EventTest, DuplicatesRunTwiceAndRemoveTakesTheLastMatchingOccurrence) {
    Listener a("a"), b("b");
    ev.Add(&Listener::OnValue, &a);
    ev.Add(&Listener::OnValue, &b);
    ev.Add(&Listener::OnValue, &a);
    ev.Raise(1);
    EXPECT_EQ(Take(), (Lines{"a:1", "b:1", "a:1"}));

    ev.Remove(&Listener::OnValue, &a);  // the last "a", so b is now last
    ev.Remove(&Listener::Other, &a);   // absent: same object, other method
    // Removing with a null object must be harmless and leave the list as it is.
    ev.Remove(&Listener::OnValue, static_cast<Listener*>(nullptr));
    ev.Raise(2);
    EXPECT_EQ(Take(), (Lines{"a:2", "b:2"}));
    EXPECT_EQ(ev.Count(), 2u);
    EXPECT_TRUE(ev.Contains(&Listener::OnValue, &a));
    EXPECT_FALSE(ev.Contains(&Listener::Other, &a));
}

TEST_F(EventTest, RaiseWithoutHandlersDoesNothing) {
    engine::Event<> empty;
    empty.Raise();
    ev.Raise(3);
    EXPECT_TRUE(Take().empty());
}

// Handlers that change the list while it is being raised.
struct Mutator {
    engine::Event<int>* ev = nullptr;
    Listener* late = nullptr;
    Listener* victim = nullptr;
    void Mutate(int v) {
        Note(fmt::format("mutate:{}", v));
        // The list goes from {Mutate, victim} to {Mutate, late} while the raise is still running
        // over the old one.
        ev->Add(&Listener::OnValue, late);
        ev->Remove(&Listener::OnValue, victim);
    }
};

TEST_F(EventTest, RaiseRunsOnTheSnapshotTakenWhenItStarted) {
    Listener late("late"), victim("victim");
    Mutator m{&ev, &late, &victim};
    ev.Add(&Mutator::Mutate, &m);
    ev.Add(&Listener::OnValue, &victim);
    ev.Raise(1);
    // Added during the raise: not run; removed during it: still run.
    EXPECT_EQ(Take(), (Lines{"mutate:1", "victim:1"}));
    ev.Remove(&Mutator::Mutate, &m);
    // Without the mutator the stored list is just `late`, which shows that both changes were kept
    // after the first raise.
    ev.Raise(2);
    EXPECT_EQ(Take(), (Lines{"late:2"}));
}

struct ThrowingListener {
    void Fail(int) { throw std::runtime_error("handler failed"); }
};

TEST_F(EventTest, ThrowingHandlerStopsTheRaiseAndReachesTheRaiser) {
    Listener before("before"), after("after");
    ThrowingListener bad;
    ev.Add(&Listener::OnValue, &before);
    ev.Add(&ThrowingListener::Fail, &bad);
    ev.Add(&Listener::OnValue, &after);
    // The exception leaves Raise itself: `before` has already run, and `after` does not get its
    // turn.
    EXPECT_THROW(ev.Raise(1), std::runtime_error);
    EXPECT_EQ(Take(), (Lines{"before:1"}));
}

struct IScore {
    virtual ~IScore() = default;
    virtual void OnScore(int v) = 0;
};

class ScoreComponent : public engine::Component, public IScore {
public:
    void OnScore(int v) override { Note(fmt::format("component:{}", v)); }
};

TEST_F(EventTest, HandlersOfDestroyedComponentsAreSkippedAndDropped) {
    engine::World world;
    auto* viaClass = world.CreateObject("A")->AddComponent<ScoreComponent>();
    auto* viaInterface = world.CreateObject("B")->AddComponent<ScoreComponent>();
    auto* bound = world.CreateObject("C")->AddComponent<ScoreComponent>();
    ev.Add(&ScoreComponent::OnScore, viaClass);
    // IScore is not a component type, yet a handler added through it must still be dropped
    // together with the component behind it.
    ev.Add(&IScore::OnScore, static_cast<IScore*>(viaInterface));
    // A lambda has no object of its own, so its lifetime is tied to `bound` explicitly.
    ev.AddBound(bound, [](int v) { Note(fmt::format("bound:{}", v)); });
    ev.Raise(1);
    EXPECT_EQ(Take(), (Lines{"component:1", "component:1", "bound:1"}));

    // Destroy is deferred: until the frame ends they still run.
    viaClass->GetObject().Destroy();
    viaInterface->GetObject().Destroy();
    bound->GetObject().Destroy();
    ev.Raise(2);
    EXPECT_EQ(Take().size(), 3u);
    world.Step();
    // The handlers are gone from the count before another raise takes place.
    EXPECT_EQ(ev.Count(), 0u);
    ev.Raise(3);
    EXPECT_TRUE(Take().empty());
}

TEST_F(EventTest, TokensUnsubscribeWhenTheyDieAndOutliveTheirEvent) {
    {
        auto token = ev.Subscribe([](int v) { Note(fmt::format("lambda:{}", v)); });
        EXPECT_TRUE(token.Active());
        ev.Raise(1);
        // The move hands the subscription over: the second raise runs the lambda once, and it ends
        // when `moved` leaves the block, so the third raise finds nothing.
        engine::Subscription moved = std::move(token);
        ev.Raise(2);
    }
    ev.Raise(3);
    EXPECT_EQ(Take(), (Lines{"lambda:1", "lambda:2"}));

    engine::Subscription survivor;
    {
        engine::Event<int> shortLived;
        // The token is declared outside the block so that the event dies first.
        survivor = shortLived.Subscribe([](int) {});
    }
    EXPECT_FALSE(survivor.Active());
    survivor.Reset();  // the event is gone: nothing to touch
}

TEST_F(EventTest, ClearAllDropsEveryEventsHandlers) {
    // A static event lives on after the test, so without ClearAll it would keep a handler pointing
    // at the local `a`.
    static engine::Event<int> staticEvent;
    Listener a("a");
    staticEvent.Add(&Listener::OnValue, &a);
    ev.Add(&Listener::OnValue, &a);
    engine::detail::EventBase::ClearAll();
    staticEvent.Raise(1);
    ev.Raise(1);
    EXPECT_TRUE(Take().empty());
}

void FreeHandler(int v) { Note(fmt::format("free:{}", v)); }

TEST_F(EventTest, FreeFunctionsAreAddedAndRemovedByAddress) {
    ev.Add(&FreeHandler);
    ev.Add(&FreeHandler);
    // Two additions and one removal leave one handler, so 4 is noted once.
    ev.Remove(&FreeHandler);
    ev.Raise(4);
    EXPECT_EQ(Take(), (Lines{"free:4"}));
}

}  // namespace
