/*
 * Fixes the order of phases in a frame and the rules for clocks, nested steps, the current world
 * and random numbers. For the order, a world system notes each phase it is given while a component
 * notes its hooks together with the phase the world reports; both write to one trace, so their
 * lines show how system and component work interleave. The other tests step or create worlds
 * directly and check their state.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "Trace.h"
#include "engine/core/World.h"

namespace {

using coretest::Lines;
using coretest::Note;
using coretest::Take;
using engine::FramePhase;
using engine::World;

// The enum value is used as the index, so the names must stand in the order of FramePhase; a phase
// inserted there needs its name at the same position here.
const char* PhaseName(FramePhase p) {
    static const char* names[] = {"Clocks",    "FirstFrame", "Input",   "Physics",    "Frame",   "Routines", "Animation",
                                  "Tweens",    "LateFrame",  "Present", "EndOfFrame", "Destroy", "Idle"};
    return names[static_cast<int>(p)];
}

class PhaseProbe : public engine::WorldSystem {
public:
    using WorldSystem::WorldSystem;
    void OnPhase(FramePhase phase) override { Note(std::string("sys:") + PhaseName(phase)); }
    // Builds a mask with one bit per phase from the first up to Destroy. Idle is left out because
    // it is the state between frames.
    std::uint32_t Phases() const override {
        std::uint32_t all = 0;
        for (int p = 0; p <= static_cast<int>(FramePhase::Destroy); ++p) all |= engine::PhaseBit(static_cast<FramePhase>(p));
        return all;
    }
};

// Notes each hook with the phase the world says it is in.
class PhaseHooks : public engine::Component {
public:
    void OnFirstFrame() override {
        Mark("first");
        StartRoutine(Run());
    }
    void OnFrame() override { Mark("frame"); }
    void OnLateFrame() override { Mark("late"); }
    void OnDestroyed() override { Mark("destroyed"); }
    engine::Routine Run() {
        // Waiting a frame first puts both marks of the routine into the second frame, the one the
        // test compares.
        co_yield engine::NextFrame();
        Mark("routine");
        co_yield engine::EndOfFrame();
        Mark("eof");
    }

private:
    void Mark(const char* what) { Note(std::string(what) + "@" + PhaseName(GetWorld().CurrentPhase())); }
};

TEST(FrameTest, PhasesRunInTheirFixedOrderWithinOneFrame) {
    World world;
    world.GetSystem<PhaseProbe>();
    auto* hooks = world.CreateObject("Hooks")->AddComponent<PhaseHooks>();
    world.Step();  // first frame: starts the routine
    Take();
    // The request is made before the frame, yet the hooks and the routine still run in it; the
    // component goes in the Destroy phase.
    hooks->GetObject().Destroy();
    world.Step();
    // Within a phase the component's hook or routine comes before the system's OnPhase, as in
    // "frame@Frame" followed by "sys:Frame".
    EXPECT_EQ(Take(), (Lines{"sys:Clocks", "sys:FirstFrame", "sys:Input", "sys:Physics", "frame@Frame", "sys:Frame",
                             "routine@Routines", "sys:Routines", "sys:Animation", "sys:Tweens", "late@LateFrame",
                             "sys:LateFrame", "sys:Present", "eof@EndOfFrame", "sys:EndOfFrame", "destroyed@Destroy",
                             "sys:Destroy"}));
    EXPECT_EQ(world.CurrentPhase(), FramePhase::Idle);
    EXPECT_EQ(&world.GetSystem<PhaseProbe>(), world.FindSystem<PhaseProbe>());
}

TEST(FrameTest, ClocksAdvanceByTheFrameDeltaWithScaleAndClamp) {
    World world;
    world.Step(60);
    EXPECT_EQ(world.GetTime().FrameCount(), 60);
    EXPECT_NEAR(world.GetTime().GameTime(), 1.0, 1e-9);
    EXPECT_NEAR(world.GetTime().RealTime(), 1.0, 1e-9);

    world.GetTime().SetTimeScale(0.5f);
    world.Step(60);
    // At half scale 60 frames add 0.5 s of game time to the first 1.0, while real time gains a
    // full second.
    EXPECT_NEAR(world.GetTime().GameTime(), 1.5, 1e-9);
    EXPECT_NEAR(world.GetTime().RealTime(), 2.0, 1e-9);
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), 1.0f / 120.0f);
    EXPECT_FLOAT_EQ(world.GetTime().RealDeltaTime(), 1.0f / 60.0f);
    // A negative scale is stored as 0, so game time can stand still but not run backwards.
    world.GetTime().SetTimeScale(-3);
    EXPECT_EQ(world.GetTime().TimeScale(), 0.0f);

    // A long hitch: game time is capped at the maximum delta, real time is not.
    world.GetTime().SetTimeScale(1);
    world.SetClock(std::make_unique<engine::FixedClock>(2.0));
    world.Step();
    EXPECT_FLOAT_EQ(world.GetTime().DeltaTime(), world.GetTime().MaximumDeltaTime());
    EXPECT_FLOAT_EQ(world.GetTime().RealDeltaTime(), 2.0f);
    EXPECT_FLOAT_EQ(world.GetTime().FixedDeltaTime(), 0.02f);
}

class NestedStepper : public engine::Component {
public:
    void OnFrame() override { GetWorld().Step(); }
};

TEST(FrameTest, StepFromInsideAFrameIsRefused) {
    engine::ScopedLogCapture log;
    World world;
    world.CreateObject()->AddComponent<NestedStepper>();
    world.Step();
    // The inner Step must not count as a frame: one outer step leaves the count at 1.
    EXPECT_EQ(world.GetTime().FrameCount(), 1);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "inside a frame"));
}

TEST(FrameTest, CurrentWorldSurvivesWorldsDyingOutOfOrder) {
    auto first = std::make_unique<World>();
    auto second = std::make_unique<World>();
    auto third = std::make_unique<World>();
    EXPECT_EQ(World::Current(), third.get());
    // The middle world dies first. When the third follows, Current has to go back to the first and
    // not to the dead second.
    second.reset();
    third.reset();
    EXPECT_EQ(World::Current(), first.get());
    first.reset();
    EXPECT_EQ(World::Current(), nullptr);
}

TEST(FrameTest, RandomSourceIsSeededPerWorldAndStaysInRange) {
    World a({.seed = 7});
    World b({.seed = 7});
    bool sawLow = false, sawHigh = false;
    for (int i = 0; i < 2000; ++i) {
        // The upper bound is exclusive for integers: the possible values are -2 to 2, and both
        // ends must turn up within the 2000 draws.
        const int x = a.GetRandom().Range(-2, 3);
        EXPECT_EQ(x, b.GetRandom().Range(-2, 3));
        ASSERT_GE(x, -2);
        ASSERT_LT(x, 3);
        sawLow |= x == -2;
        sawHigh |= x == 2;
        const float f = a.GetRandom().Range(5.0f, 1.0f);  // either order
        // The result is not needed, but the draw keeps b's sequence in step with a's; without it
        // the next integer comparison would be between different positions.
        b.GetRandom().Range(5.0f, 1.0f);
        ASSERT_GE(f, 1.0f);
        ASSERT_LE(f, 5.0f);
    }
    EXPECT_TRUE(sawLow && sawHigh);
    EXPECT_EQ(a.GetRandom().Range(4, 4), 4);  // empty range
    // The full int range does not overflow.
    const int wide = a.GetRandom().Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());

    engine::Random injected(99);
    // Taken from a second generator with the same seed, so that `injected` has not moved on when
    // it is handed over.
    const int expected = engine::Random(99).Range(0, 1000);
    a.SetRandom(injected);
    EXPECT_EQ(a.GetRandom().Range(0, 1000), expected);
}

}  // namespace
