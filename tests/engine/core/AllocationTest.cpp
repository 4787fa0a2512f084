/*
 * Checks that a warmed-up world runs frames and raises events without allocating. The world is
 * filled with components that use frame hooks, late hooks and routines, then stepped a few times
 * so that one-time allocations are over. Counting is switched on just around the measured loop
 * through the shared flag and counter, and a second test shows that the counter does register an
 * allocation.
 */
#include <atomic>
#include <cstdlib>
#include <new>

#include <gtest/gtest.h>
#include <fmt/format.h>

#include "engine/core/Event.h"
#include "engine/core/World.h"

#include "support/AllocationCounter.h"

using allocation_counter::g_allocations;
using allocation_counter::g_counting;

namespace {

class Spinner : public engine::Component {
public:
    void OnFrame() override { GetTransform().Rotate(engine::Vec3(0, 1, 0), 2.0f); }
};

class LateMover : public engine::Component {
public:
    void OnLateFrame() override { GetTransform().Translate(engine::Vec3(0, 0, 0.01f)); }
};

class Pulser : public engine::Component {
public:
    void OnFirstFrame() override { StartRoutine(Pulse()); }
    // Goes through four kinds of wait in each round, so resuming from any of them is part of the
    // measurement.
    engine::Routine Pulse() {
        for (;;) {
            co_yield engine::WaitSeconds(0.25);
            ++pulses;
            co_yield engine::WaitRealSeconds(0.1);
            co_yield engine::NextFrame();
            co_yield engine::EndOfFrame();
        }
    }
    int pulses = 0;
};

struct Listener {
    void OnTick(int v) { sum += v; }
    int sum = 0;
};

TEST(AllocationTest, SteadyStateFramesAllocateNothing) {
    engine::World world;
    engine::Event<int> tick;
    Listener listener;
    tick.Add(&Listener::OnTick, &listener);
    std::vector<Pulser*> pulsers;
    for (int i = 0; i < 200; ++i) {
        engine::Object* o = world.CreateObject(fmt::format("O{}", i));
        o->AddComponent<Spinner>();
        if (i % 2 == 0) o->AddComponent<LateMover>();
        if (i % 4 == 0) pulsers.push_back(o->AddComponent<Pulser>());
        if (i % 10 == 0) world.CreateObject("Child", o)->AddComponent<Spinner>();
    }
    world.Step(3);  // first frames, routine starts, list merges

    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 100; ++i) {
        world.Step();
        tick.Raise(1);
    }
    // Counting stops before the checks, because the test framework may allocate while it evaluates
    // them.
    g_counting = false;

    EXPECT_EQ(g_allocations.load(), 0);
    EXPECT_EQ(listener.sum, 100);
    // A round waits at least 0.35 s, about 21 frames, so the 103 frames leave room for four
    // pulses.
    EXPECT_GT(pulsers.front()->pulses, 3);  // the routines really ran
}

// The counter itself must see allocations, or the test above proves nothing.
TEST(AllocationTest, CounterSeesAllocations) {
    g_allocations = 0;
    g_counting = true;
    std::vector<int> v(64);
    g_counting = false;
    EXPECT_EQ(v.size(), 64u);
    EXPECT_EQ(g_allocations.load(), 1);
}

}  // namespace
