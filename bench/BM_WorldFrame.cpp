#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>

#include "engine/core/World.h"

namespace {

// The cheapest useful per-frame work, so the time measured is the loop's own.
class Ticker : public engine::Component {
public:
    void OnFrame() override { ++ticks; }
    int ticks = 0;
};

// One frame of a world of N objects with one OnFrame component each; the time per iteration is
// the time per frame.
void BM_WorldFrame(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::World world;
    const auto count = static_cast<int>(state.range(0));
    for (int i = 0; i < count; ++i) world.CreateObject(fmt::format("Object {}", i))->AddComponent<Ticker>();
    world.Step(2);  // first frames and list merges happen once, not in the measured loop
    for (auto _ : state) {
        world.Step();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * count);
}

BENCHMARK(BM_WorldFrame)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
