/*
 * Specifies when component hooks run and when objects really disappear. Recorder components write
 * "label:hook" lines to a shared trace, and Take returns and empties it, so a test can drop its
 * setup lines and compare only the part it is about. The table of hook cases covers activation,
 * destruction, batches, pause and quit; the tests after it cover execution order, lookups,
 * deferred destruction, scene loading, exceptions and shutdown. Creation and enabling can happen
 * at once outside a frame, while first-frame and frame hooks need Step, and destroyed objects keep
 * their memory until the frame's end.
 */
#include <functional>
#include <stdexcept>
#include <unordered_map>
#include <vector>

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "Trace.h"
#include "engine/core/World.h"

namespace {

using coretest::Lines;
using coretest::Note;
using coretest::Recorder;
using coretest::Take;
using engine::Object;
using engine::World;

// Each test gets its own world, but the trace is shared, so SetUp empties it before the test
// starts.
class LifecycleTest : public ::testing::Test {
protected:
    void SetUp() override { Take(); }
    World world;
};

// --- hook order ----------------------------------------------------------------------------

struct HookCase {
    const char* name;
    // Builds and drives the world; the trace after it is compared with `expected`.
    std::function<void(World&)> run;
    // Holds the lines since the last Take inside `run`, or since the start if `run` does not call
    // it.
    Lines expected;
};

// GoogleTest finds this overload by the argument's type and prints the case name; otherwise it
// would print the raw bytes of the struct.
void PrintTo(const HookCase& c, std::ostream* os) { *os << c.name; }

class HookOrderTest : public ::testing::TestWithParam<HookCase> {};

TEST_P(HookOrderTest, RunsHooksInOrder) {
    Take();
    World world;
    GetParam().run(world);
    // Compared while the world is still alive, so hooks that its destruction might run are not
    // part of the result.
    EXPECT_EQ(Take(), GetParam().expected);
}

const HookCase kHookCases[] = {
    {"AddToActiveObjectRunsCreateAndEnabledAtOnce",
     [](World& w) {
         // Create and Enabled run inside AddComponent, hence before "added"; the first-frame and
         // frame hooks wait for Step.
         w.CreateObject("A")->AddComponent<Recorder>("A");
         Note("added");
         w.Step();
     },
     {"A:Create", "A:Enabled", "added", "A:First", "A:Frame", "A:Late"}},
    {"InactiveAtCreationWaitsForFirstActivation",
     [](World& w) {
         Object* o = w.CreateObject("A");
         // Must come before AddComponent, which would otherwise run Create at once. The step that
         // follows leaves no line in the trace.
         o->SetActive(false);
         o->AddComponent<Recorder>("A");
         w.Step();
         Note("activate");
         o->SetActive(true);
         w.Step();
     },
     {"activate", "A:Create", "A:Enabled", "A:First", "A:Frame", "A:Late"}},
    {"InactiveParentHoldsBackTheChild",
     [](World& w) {
         Object* parent = w.CreateObject("P");
         parent->SetActive(false);
         // The child's own switch is on; only the inactive parent holds its hooks back until it is
         // activated.
         w.CreateObject("C", parent)->AddComponent<Recorder>("C");
         Note("activate");
         parent->SetActive(true);
     },
     {"activate", "C:Create", "C:Enabled"}},
    {"DeactivateAndReactivateRunNoSecondCreateOrFirstFrame",
     [](World& w) {
         Object* o = w.CreateObject("A");
         o->AddComponent<Recorder>("A");
         w.Step();
         o->SetActive(false);
         w.Step();  // no frame hooks while inactive
         // The second activation gives Enabled again, but neither Create nor First, which run once
         // in a component's life.
         o->SetActive(true);
         w.Step();
     },
     {"A:Create", "A:Enabled", "A:First", "A:Frame", "A:Late", "A:Disabled", "A:Enabled", "A:Frame", "A:Late"}},
    {"ParentDeactivationReachesActiveChildrenOnly",
     [](World& w) {
         Object* parent = w.CreateObject("P");
         parent->AddComponent<Recorder>("P");
         w.CreateObject("C", parent)->AddComponent<Recorder>("C");
         Object* off = w.CreateObject("Off", parent);
         off->AddComponent<Recorder>("Off");
         // With its own switch off, the child is untouched when the parent goes off and on again.
         // Its Disabled line falls before the Take below.
         off->SetActive(false);
         Take();
         parent->SetActive(false);
         parent->SetActive(true);
     },
     {"P:Disabled", "C:Disabled", "P:Enabled", "C:Enabled"}},
    {"DestroyDisablesTheWholeTreeBeforeDestroyingIt",
     [](World& w) {
         Object* parent = w.CreateObject("P");
         parent->AddComponent<Recorder>("P");
         w.CreateObject("C", parent)->AddComponent<Recorder>("C");
         w.Step();
         Take();
         // Only marks the tree. The next step still runs a full frame for parent and child, and
         // then all Disabled hooks come before the first Destroyed.
         parent->Destroy();
         Note("deferred");
         w.Step();
     },
     {"deferred", "P:Frame", "C:Frame", "P:Late", "C:Late", "P:Disabled", "C:Disabled", "P:Destroyed", "C:Destroyed"}},
    {"NeverActivatedComponentGetsNoHooksWhenDestroyed",
     [](World& w) {
         Object* o = w.CreateObject("A");
         o->SetActive(false);
         o->AddComponent<Recorder>("A");
         // Create has not run, so there is nothing to undo: neither Disabled nor Destroyed is
         // called.
         o->Destroy();
         w.Step();
     },
     {}},
    {"DisabledComponentStartsWhenFirstEnabled",
     [](World& w) {
         Object* o = w.CreateObject("A");
         auto* r = o->AddComponent<Recorder>("A");
         // The component was created and enabled when it was added, but its First hook has not run
         // yet and now waits until it is enabled again.
         r->SetEnabled(false);
         w.Step();
         Note("enable");
         r->SetEnabled(true);
         w.Step();
     },
     {"A:Create", "A:Enabled", "A:Disabled", "enable", "A:Enabled", "A:First", "A:Frame", "A:Late"}},
    {"DestroyedComponentAloneLeavesItsObject",
     [](World& w) {
         Object* o = w.CreateObject("A");
         auto* a = o->AddComponent<Recorder>("A");
         o->AddComponent<Recorder>("B");
         w.Step();
         Take();
         // Destroys one component, not the object. It still runs in the next frame, and afterwards
         // B is the one component left, hence the "1".
         w.Destroy(a);
         w.Step();
         w.Step();
         Note(std::to_string(o->Components().size()));
     },
     {"A:Frame", "B:Frame", "A:Late", "B:Late", "A:Disabled", "A:Destroyed", "B:Frame", "B:Late", "1"}},
    {"BatchDelaysCreationUntilItEnds",
     [](World& w) {
         {
             // The inner braces matter: the batch ends when this object is destroyed. Creation
             // then goes component by component, with Create and Enabled of A before those of B.
             World::Batch batch(w);
             w.CreateObject("A")->AddComponent<Recorder>("A");
             w.CreateObject("B")->AddComponent<Recorder>("B");
             Note("batch end");
         }
         w.Step();
     },
     {"batch end", "A:Create", "A:Enabled", "B:Create", "B:Enabled", "A:First", "B:First", "A:Frame", "B:Frame",
      "A:Late", "B:Late"}},
    {"QuitRunsAppQuitOnEveryLiveComponentThenTearsDown",
     [](World& w) {
         w.CreateObject("A")->AddComponent<Recorder>("A");
         Object* b = w.CreateObject("B");
         b->AddComponent<Recorder>("B");
         w.Step();
         // Being inactive does not spare B the quit hook, as it has been created. Its Disabled
         // hook has already run here, so teardown does not repeat it.
         b->SetActive(false);
         Take();
         w.Shutdown();
         w.Step();  // nothing runs after shutdown
     },
     {"A:Quit", "B:Quit", "A:Disabled", "A:Destroyed", "B:Destroyed"}},
    {"PauseReachesEveryCreatedComponent",
     [](World& w) {
         w.CreateObject("A")->AddComponent<Recorder>("A");
         Object* off = w.CreateObject("Off");
         off->SetActive(false);
         off->AddComponent<Recorder>("Off");  // never created: no pause either
         w.BroadcastPause(true);
         w.BroadcastPause(false);
     },
     {"A:Create", "A:Enabled", "A:Pause", "A:Resume"}},
};

// The case name becomes part of the test name, so names must be unique and free of spaces and
// punctuation.
INSTANTIATE_TEST_SUITE_P(Core, HookOrderTest, ::testing::ValuesIn(kHookCases),
                         [](const auto& info) { return std::string(info.param.name); });

// --- execution order -----------------------------------------------------------------------

template <int Order>
class Ordered : public engine::Component {
public:
    // Lower values run first. Every distinct Order makes a distinct component type, while
    // components with the same Order share one type and keep their creation order.
    static constexpr int ExecutionOrder = Order;
    explicit Ordered(std::string label) : _label(std::move(label)) {}
    void OnCreate() override { Note(_label + ":Create"); }
    void OnFirstFrame() override { Note(_label + ":First"); }
    void OnFrame() override { Note(_label + ":Frame"); }

private:
    std::string _label;
};

TEST_F(LifecycleTest, ExecutionOrderSortsTypesAndCreationOrderBreaksTies) {
    {
        // Without the batch each AddComponent would run Create at once, and the Create lines would
        // follow creation order and not execution order.
        World::Batch batch(world);
        world.CreateObject()->AddComponent<Ordered<5>>("late");
        world.CreateObject()->AddComponent<Ordered<0>>("d1");
        world.CreateObject()->AddComponent<Ordered<-5>>("early");
        world.CreateObject()->AddComponent<Ordered<0>>("d2");
    }
    world.Step();
    EXPECT_EQ(Take(), (Lines{"early:Create", "d1:Create", "d2:Create", "late:Create", "early:First", "d1:First",
                             "d2:First", "late:First", "early:Frame", "d1:Frame", "d2:Frame", "late:Frame"}));

    // Components made later join in their place, not at the end.
    world.CreateObject()->AddComponent<Ordered<-10>>("earliest");
    world.CreateObject()->AddComponent<Ordered<0>>("d3");
    Take();
    // The newcomers get their First hooks, then take their places: -10 goes to the very front, and
    // d3 stands after d2 but before the component with order 5.
    world.Step();
    EXPECT_EQ(Take(), (Lines{"earliest:First", "d3:First", "earliest:Frame", "early:Frame", "d1:Frame", "d2:Frame",
                             "d3:Frame", "late:Frame"}));
}

// Many newcomers at once take the sorting path rather than one insertion each.
TEST_F(LifecycleTest, LargeArrivalKeepsExecutionOrder) {
    world.CreateObject()->AddComponent<Ordered<5>>("late");
    world.Step();
    // None of the 40 runs a frame yet, so they and "early" all arrive together in the next step.
    for (int i = 0; i < 40; ++i) world.CreateObject()->AddComponent<Ordered<0>>(fmt::format("d{}", i));
    world.CreateObject()->AddComponent<Ordered<-5>>("early");
    Take();
    world.Step();
    Lines frames;
    // The trace also holds the First lines of the newcomers, so the Frame lines are picked out.
    // There are 42: one late, 40 in the middle and one early.
    for (const auto& line : Take())
        if (line.ends_with(":Frame")) frames.push_back(line);
    ASSERT_EQ(frames.size(), 42u);
    EXPECT_EQ(frames.front(), "early:Frame");
    EXPECT_EQ(frames[1], "d0:Frame");
    EXPECT_EQ(frames[40], "d39:Frame");
    EXPECT_EQ(frames.back(), "late:Frame");
}

// Switches on what waits for its first frame from inside its own first frame.
class Switcher : public engine::Component {
public:
    void OnFirstFrame() override {
        Note("S:First");
        // The order of these steps shows in the trace: objects are created in list order, then the
        // components are enabled, and N is made last.
        for (Object* o : objects) o->SetActive(true);
        for (engine::Component* c : components) c->SetEnabled(true);
        GetWorld().CreateObject("N")->AddComponent<Ordered<-10>>("N");
    }
    std::vector<Object*> objects;
    std::vector<engine::Component*> components;
};

// What a first-frame hook switches on starts in the same frame when it comes later in the order
// (in its place), otherwise in the next; what the hook makes starts after everything else.
// The frame loop walks only the components that can run, until a hook switches one on or off:
// then a later one switched on runs in this frame, a later one switched off does not, and one
// switched on whose turn has passed waits for the next frame.
TEST_F(LifecycleTest, FrameHooksSwitchedOnOrOffByAFrameHook) {
    // Hides the class of the same name above within this test. This one calls a replaceable
    // function in every frame instead of acting once in its first frame.
    struct Switcher : engine::Component {
        std::function<void()> onFrame;
        void OnFrame() override {
            Note("S:Frame");
            if (onFrame) onFrame();
        }
    };
    Object* early = world.CreateObject("Early");
    early->AddComponent<Recorder>("E");
    auto* switcher = world.CreateObject("Switcher")->AddComponent<Switcher>();
    Object* later = world.CreateObject("Later");
    later->AddComponent<Recorder>("L");
    Object* last = world.CreateObject("Last");
    last->AddComponent<Recorder>("Z");
    world.Step();
    Take();

    // Outside a frame the Disabled hooks run immediately, so their lines come before S:Frame.
    early->SetActive(false);
    later->SetActive(false);
    world.Step();
    EXPECT_EQ(Take(), (Lines{"E:Disabled", "L:Disabled", "S:Frame", "Z:Frame", "Z:Late"}));

    // Stands between `early` and `later` in the order. The turn of `early` has passed, so it gets
    // no Frame but still its Late hook; `later` gets both; `last` loses both.
    switcher->onFrame = [&] {
        early->SetActive(true);
        later->SetActive(true);
        last->SetActive(false);
    };
    world.Step();
    EXPECT_EQ(Take(), (Lines{"S:Frame", "E:Enabled", "L:Enabled", "Z:Disabled", "L:Frame", "E:Late", "L:Late"}));
    // Now `early` is on from the start of the frame and runs ahead of the switcher.
    world.Step();  // the same switches again change nothing
    EXPECT_EQ(Take(), (Lines{"E:Frame", "S:Frame", "L:Frame", "E:Late", "L:Late"}));
}

TEST_F(LifecycleTest, FirstFramesSwitchedOnByAFirstFrameKeepTheirPlace) {
    Object* early = world.CreateObject("E");
    early->SetActive(false);
    early->AddComponent<Ordered<-5>>("E");
    auto* switcher = world.CreateObject("S")->AddComponent<Switcher>();
    world.CreateObject("M")->AddComponent<Ordered<0>>("M");
    auto* disabled = world.CreateObject("D")->AddComponent<Ordered<0>>("D");
    disabled->SetEnabled(false);
    Object* late = world.CreateObject("L");
    // L and E are both inactive, with orders 5 and -5, on either side of the switcher. E's turn is
    // over when it is switched on; L's is still to come.
    late->SetActive(false);
    late->AddComponent<Ordered<5>>("L");
    switcher->objects = {early, late};
    switcher->components = {disabled};
    Take();
    world.Step();
    // D starts after M, in its own place. N starts last despite its order of -10, but leads the
    // frame hooks that follow. E has no Frame line, since its First is still due.
    EXPECT_EQ(Take(), (Lines{"S:First", "E:Create", "L:Create", "N:Create", "M:First", "D:First", "L:First", "N:First",
                             "N:Frame", "M:Frame", "D:Frame", "L:Frame"}));
    world.Step();
    EXPECT_EQ(Take(), (Lines{"E:First", "N:Frame", "E:Frame", "M:Frame", "D:Frame", "L:Frame"}));
}

// --- lookups during creation ---------------------------------------------------------------

class SelfSeeker : public engine::Component {
public:
    // Both lookups run before AddComponent has returned, so the component must already be
    // registered with its object and its world when this hook is called.
    void OnCreate() override {
        foundOnObject = GetComponent<SelfSeeker>() == this;
        foundInWorld = GetWorld().FindFirst<SelfSeeker>() == this;
        // Making another of the same type from inside the hook re-enters creation.
        if (spawnAnother) {
            Object* other = GetWorld().CreateObject("Other");
            child = other->AddComponent<SelfSeeker>();
            // True only if the child's own OnCreate has already run, since that is where
            // foundOnObject is set. The child does not spawn another, so the recursion ends after
            // one level.
            childCreatedBeforeReturn = child->foundOnObject;
        }
    }
    bool spawnAnother = false;
    bool foundOnObject = false;
    bool foundInWorld = false;
    bool childCreatedBeforeReturn = false;
    SelfSeeker* child = nullptr;
};

class SpawningSeeker : public SelfSeeker {
public:
    // Has to be set in the constructor: OnCreate runs inside AddComponent, so setting it on the
    // returned pointer would be too late.
    SpawningSeeker() { spawnAnother = true; }
};

TEST_F(LifecycleTest, CreateHookFindsItsOwnComponentAndMayReenterCreation) {
    auto* s = world.CreateObject("S")->AddComponent<SpawningSeeker>();
    EXPECT_TRUE(s->foundOnObject);
    EXPECT_TRUE(s->foundInWorld);
    ASSERT_NE(s->child, nullptr);
    EXPECT_TRUE(s->childCreatedBeforeReturn);
    // First in creation order is still the first one made.
    EXPECT_EQ(world.FindFirst<SelfSeeker>(), s);
}

TEST_F(LifecycleTest, FindFirstGoesByComponentCreationOrderAndSkipsInactive) {
    Object* older = world.CreateObject("Older");
    Object* newer = world.CreateObject("Newer");
    // The younger object gets its component first, so object order and component order disagree
    // and the lookup shows which one counts.
    auto* first = newer->AddComponent<Recorder>("first");
    older->AddComponent<Recorder>("second");
    EXPECT_EQ(world.FindFirst<Recorder>(), first);
    newer->SetActive(false);
    EXPECT_EQ(world.FindFirst<Recorder>()->Label(), "second");
    EXPECT_EQ(world.FindAll<Recorder>().size(), 1u);
    // Passing true includes components on inactive objects.
    EXPECT_EQ(world.FindAll<Recorder>(true).size(), 2u);
}

TEST_F(LifecycleTest, LookupsByTagNameAndChildren) {
    Object* root = world.CreateObject("Root");
    Object* body = world.CreateObject("Body", root);
    Object* hand = world.CreateObject("Hand", body);
    hand->SetTag("Player");
    hand->AddComponent<Recorder>("hand");
    // Switching off the middle object makes `hand` inactive as well, which hides it from the tag
    // lookup and from the default child search.
    body->SetActive(false);
    EXPECT_EQ(world.FindWithTag("Player"), nullptr);  // inactive
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 0u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 1u);
    body->SetActive(true);
    EXPECT_EQ(world.FindWithTag("Player"), hand);
    EXPECT_EQ(world.Find("Root/Body/Hand"), hand);
    // A bare name is found at any depth here, while a path has to match step by step from the root
    // object.
    EXPECT_EQ(world.Find("Hand"), hand);
    EXPECT_EQ(world.Find("Root/Nope"), nullptr);
}

// --- deferred destroy and weak handles -----------------------------------------------------

struct ITarget {
    // Has no tie to the engine's types, so a Ref to it shows that weak handles also work through a
    // plain interface.
    virtual ~ITarget() = default;
    virtual int Value() const = 0;
};

class Target : public engine::Component, public ITarget {
public:
    int Value() const override { return 7; }
};

TEST_F(LifecycleTest, DestroyIsDeferredAndRefsTurnNullAfterwards) {
    Object* o = world.CreateObject("A");
    auto* t = o->AddComponent<Target>();
    engine::Ref<Object> objectRef(o);
    engine::Ref<Target> componentRef(t);
    engine::Ref<ITarget> interfaceRef(static_cast<ITarget*>(t));
    // Using the handle as a key requires that its hash and equality do not change when the object
    // dies; the count at the end depends on it.
    std::unordered_map<engine::Ref<Object>, int> byObject{{objectRef, 1}};

    ASSERT_TRUE(interfaceRef);
    EXPECT_EQ(interfaceRef->Value(), 7);
    EXPECT_EQ(componentRef.As<ITarget>().Get(), static_cast<ITarget*>(t));

    o->Destroy();
    // The handles stay valid between the request and the end of the next frame, so IsDestroying is
    // the way to tell the two states apart.
    EXPECT_TRUE(objectRef);  // still there until the end of the frame
    EXPECT_TRUE(o->IsDestroying());
    world.Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(interfaceRef);
    EXPECT_TRUE(componentRef == nullptr);
    EXPECT_EQ(componentRef.Get(), nullptr);
    // Identity outlives the target, so the map entry is still found.
    EXPECT_EQ(byObject.count(objectRef), 1u);
    EXPECT_EQ(world.ObjectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyedChildLeavesItsParentAndItsRefsNull) {
    Object* parent = world.CreateObject("P");
    Object* child = world.CreateObject("C", parent);
    engine::Ref<Object> childRef(child);
    child->Destroy();
    world.Step();
    EXPECT_FALSE(childRef);
    // The parent's child list must shrink too, or it would keep a pointer to a freed object.
    EXPECT_EQ(parent->GetTransform().ChildCount(), 0);
}

// --- scenes and freeing memory safely ------------------------------------------------------

class SceneLoaderOnFrame : public engine::Component {
public:
    void OnFrame() override {
        // The component sits on a persistent object and survives the load, so without this guard
        // it would load the scene again in the next frame and replace the fresh object.
        if (fired) return;
        fired = true;
        GetWorld().LoadScene("Next", [](World& w) { w.CreateObject("Fresh")->AddComponent<Recorder>("fresh"); });
    }
    bool fired = false;
};

TEST_F(LifecycleTest, LoadSceneFromAHookKeepsPersistentObjectsAndFreesNothingUnderTheLoop) {
    Object* keeper = world.CreateObject("Keeper");
    keeper->SetPersistent();
    keeper->AddComponent<SceneLoaderOnFrame>();
    Object* old = world.CreateObject("Old");
    old->AddComponent<Recorder>("old");  // runs after the loader, in the same frame loop
    engine::Ref<Object> oldRef(old);
    // The load happens in the middle of the frame loop with old's component still ahead in it, so
    // the old object's memory has to last until the loop is done.
    world.Step();
    Take();
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(world.ActiveSceneName(), "Next");
    ASSERT_NE(world.Find("Fresh"), nullptr);
    EXPECT_NE(world.Find("Keeper"), nullptr);
    world.Step();
    // The fresh component was created during the previous step, and those lines were dropped by
    // Take; its first frame comes one step later.
    EXPECT_EQ(Take(), (Lines{"fresh:First", "fresh:Frame", "fresh:Late"}));
}

class SceneLoaderOnCreate : public engine::Component {
public:
    // Unloads the scene this component lives in while AddComponent is still running, with no new
    // content to build.
    void OnCreate() override { GetWorld().LoadScene("Other", nullptr); }
    int value = 42;
};

TEST_F(LifecycleTest, ComponentWhoseCreationUnloadsItsOwnObjectStaysReadableForTheCaller) {
    auto* c = world.CreateObject("A")->AddComponent<SceneLoaderOnCreate>();
    // The caller still gets a usable pointer, marked as being destroyed, and not null or freed
    // memory.
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->value, 42);  // freed only at the end of the frame
    EXPECT_TRUE(c->IsDestroying());
    world.Step();
    EXPECT_EQ(world.ObjectCount(), 0u);
}

struct LateAdderResult {
    // Both start as the opposite of what the test expects, so the test fails if the hook does not
    // run at all.
    bool added = true;
    bool orphanAtRoot = false;
};

class LateAdder : public engine::Component {
public:
    // Results go to a struct owned by the test, because the component itself is gone by the time
    // they are checked.
    LateAdder(Object* gone, LateAdderResult* result) : _gone(gone), _result(result) {}
    void OnDestroyed() override {
        // `_gone` was destroyed earlier in this pass; its memory stays until the sweep.
        _result->added = _gone->AddComponent<Recorder>("late") != nullptr;
        // Creating under a destroyed parent still yields an object, but it is placed at the root.
        _result->orphanAtRoot = GetWorld().CreateObject("Orphan", _gone)->GetTransform().ParentObject() == nullptr;
    }

private:
    Object* _gone;
    LateAdderResult* _result;
};

TEST_F(LifecycleTest, NothingIsAttachedToAnAlreadyDestroyedObject) {
    engine::ScopedLogCapture log;
    LateAdderResult result;
    Object* gone = world.CreateObject("Gone");
    world.CreateObject("Other")->AddComponent<LateAdder>(gone, &result);
    // `gone` has to be destroyed first: the other object's Destroyed hook relies on finding it
    // already destroyed in the same pass.
    gone->Destroy();
    world.Find("Other")->Destroy();
    world.Step();
    EXPECT_FALSE(result.added);
    EXPECT_TRUE(result.orphanAtRoot);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "'Gone' is destroyed"));
    // The refused Recorder must not have run any hook, so the trace stays empty.
    EXPECT_EQ(Take(), Lines{});
}

// --- errors --------------------------------------------------------------------------------

class Thrower : public engine::Component {
public:
    // Throws in every frame, ahead of the recorder in the test below, because it is created first.
    void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, ThrowingHookIsLoggedWithObjectAndComponentAndTheFrameGoesOn) {
    engine::ScopedLogCapture log;
    world.CreateObject("Bad")->AddComponent<Thrower>();
    world.CreateObject("Good")->AddComponent<Recorder>("good");
    Take();
    world.Step();
    // The message names the hook, the object, the component type with its namespace, and the
    // exception's own text.
    EXPECT_TRUE(log->Contains(engine::LogLevel::Exception, "OnFrame of Bad ({anonymous}.Thrower): boom"));
    EXPECT_EQ(Take(), (Lines{"good:First", "good:Frame", "good:Late"}));
}

TEST_F(LifecycleTest, NamesForMessages) {
    auto* r = world.CreateObject("Hero")->AddComponent<Recorder>();
    EXPECT_EQ(r->Type().fullName, "coretest.Recorder");
    EXPECT_EQ(r->Type().shortName, "Recorder");
    EXPECT_EQ(r->ToString(), "Hero (coretest.Recorder)");
}

class ShutdownFromFrame : public engine::Component {
public:
    // Called in the middle of the frame loop, so tearing down right here would pull the remaining
    // components out from under it.
    void OnFrame() override { GetWorld().Shutdown(); }
    void OnAppQuit() override { Note("quit"); }
};

TEST_F(LifecycleTest, ShutdownAskedForInsideAFrameRunsWhenTheFrameEnds) {
    world.CreateObject("A")->AddComponent<ShutdownFromFrame>();
    world.CreateObject("B")->AddComponent<Recorder>("B");
    Take();
    world.Step();
    EXPECT_TRUE(world.IsShutDown());
    // B still gets its whole first frame, including Late, although A asked for the shutdown before
    // B's turn. Quit then reaches both components before B is disabled and destroyed.
    EXPECT_EQ(Take(), (Lines{"B:First", "B:Frame", "B:Late", "quit", "B:Quit", "B:Disabled", "B:Destroyed"}));
}

}  // namespace
