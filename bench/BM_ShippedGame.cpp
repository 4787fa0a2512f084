#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <thread>

#include <fmt/format.h>

#include "bench/ShippedGame.h"
#include "engine/scene/Instantiate.h"
#include "game/core/ObjectPool.h"

// Every heap allocation of the main thread is counted, so that a frame's figure is exact (loader
// threads reading templates meanwhile are not the frame's). (GCC takes
// the malloc/free pairs below for a mismatch once they are inlined.)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
namespace {
std::atomic<std::uint64_t> g_allocations{0};
const std::thread::id g_mainThread = std::this_thread::get_id();
void Count() {
    if (std::this_thread::get_id() == g_mainThread) g_allocations.fetch_add(1, std::memory_order_relaxed);
}
}  // namespace

void* operator new(std::size_t size) {
    Count();
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return operator new(size); }
void* operator new(std::size_t size, std::align_val_t align) {
    Count();
    const auto a = static_cast<std::size_t>(align);
    if (void* p = std::aligned_alloc(a, (size + a - 1) / a * a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size, std::align_val_t align) { return operator new(size, align); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

std::uint64_t bench::Allocations() { return g_allocations.load(std::memory_order_relaxed); }

namespace {

constexpr int kRunFrames = 6000;
constexpr double kFrameSeconds = 1.0 / 60.0;

// monling-run --headless --frames 6000 in process: the bot plays four levels from a fresh record.
// x_realtime is game time over wall time with the bot; step_x_realtime the same for World::Step
// alone. The boot frame (the first) is left out of the frame maxima.
void BM_HeadlessRun(benchmark::State& state) {
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        bench::ShippedGame game;
        if (!game.Loaded()) {
            state.SkipWithError("the boot scene did not load");
            return;
        }
        game.PlayUntil([] { return false; }, kRunFrames);
        const double wallMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        double stepMs = 0, maxAfterBoot = 0, maxRequest = 0, maxBuild = 0;
        double runningMs = 0, buildMs = 0;
        for (std::size_t i = 0; i < game.frames.size(); ++i) {
            const bench::FrameRecord& f = game.frames[i];
            stepMs += f.ms;
            if (i == 0) continue;
            if (f.running) runningMs += f.ms;
            if (f.built) buildMs += f.ms;
            maxAfterBoot = std::max(maxAfterBoot, f.ms);
            if (f.requested) maxRequest = std::max(maxRequest, f.ms);
            if (f.built) maxBuild = std::max(maxBuild, f.ms);
        }
        const double gameMs = kRunFrames * kFrameSeconds * 1000.0;
        state.counters["x_realtime"] = gameMs / wallMs;
        state.counters["step_x_realtime"] = gameMs / stepMs;
        state.counters["step_ms_frame"] = stepMs / kRunFrames;
        state.counters["bot_ms_frame"] = game.BotMs() / kRunFrames;
        state.counters["boot_frame_ms"] = game.frames.front().ms;
        state.counters["scene_load_ms"] = game.sceneLoadMs;
        state.counters["max_frame_after_boot_ms"] = maxAfterBoot;
        state.counters["max_request_frame_ms"] = maxRequest;
        state.counters["max_build_frame_ms"] = maxBuild;
        // Where the step time goes: frames of a run under way, the frames that build a level, and
        // the rest (menus, the end of a level, fades) after the boot frame.
        state.counters["running_ms"] = runningMs;
        state.counters["build_ms"] = buildMs;
        state.counters["other_ms"] = stepMs - runningMs - buildMs - game.frames.front().ms;
    }
}
BENCHMARK(BM_HeadlessRun)->Unit(benchmark::kMillisecond)->Iterations(1);

// The running frames of one level template (from the frame after its run starts to the end of
// the run): mean step time and the heap allocations they make. Arg: the saved player level to
// start at (1: Level_1, the first template; 6: Level_6, the last).
void BM_RunningFrame(benchmark::State& state) {
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        bench::ShippedGame game(level);
        if (!game.Loaded()) {
            state.SkipWithError("the boot scene did not load");
            return;
        }
        bool started = false, ended = false;
        game.PlayUntil(
            [&] {
                if (game.frames.empty()) return false;
                const bench::FrameRecord& f = game.frames.back();
                started = started || f.running;
                ended = started && !f.running;
                return ended;
            },
            4000);
        double ms = 0, worst = 0;
        std::uint64_t allocations = 0;
        int frames = 0;
        for (const bench::FrameRecord& f : game.frames) {
            if (!f.running) continue;
            ms += f.ms;
            worst = std::max(worst, f.ms);
            allocations += f.allocations;
            ++frames;
        }
        if (frames == 0) {
            state.SkipWithError("the run never started");
            return;
        }
        state.counters["frame_us"] = ms * 1000.0 / frames;
        state.counters["worst_frame_us"] = worst * 1000.0;
        state.counters["running_frames"] = frames;
        state.counters["allocations"] = static_cast<double>(allocations);
    }
    state.SetLabel(fmt::format("Level_{}", level));
}
BENCHMARK(BM_RunningFrame)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond)->Iterations(1);

// Reading a level template from its file (what the first request for a level used to cost).
void BM_LevelParse(benchmark::State& state) {
    const std::string path = fmt::format("Levels/Level_{}", state.range(0));
    engine::ScopedLogCapture quiet;
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    for (auto _ : state) {
        engine::Resources::ClearCache();
        benchmark::DoNotOptimize(engine::Resources::Load(path));
    }
    state.SetLabel(path);
}
BENCHMARK(BM_LevelParse)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// Making a level from its loaded template in the booted game, creation hooks included (what the
// frame that builds a level does beyond its usual work).
void BM_LevelBuild(benchmark::State& state) {
    const std::string path = fmt::format("Levels/Level_{}", state.range(0));
    bench::ShippedGame game;
    game.PlayUntil([] { return false; }, 30);  // pools and the first level made
    auto level = engine::Resources::Load(path);
    if (!level) {
        state.SkipWithError("no template");
        return;
    }
    for (auto _ : state) {
        engine::Object* root = engine::Instantiate(game.World(), *level);
        state.PauseTiming();
        if (root) {
            root->SetActive(false);
            root->Destroy();
        }
        game.World().Step();
        state.ResumeTiming();
    }
    state.SetLabel(path);
}
BENCHMARK(BM_LevelBuild)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

// One level giving way to the next as the frame that builds a level does it: the old one switched
// off and destroyed, the new one made, and the frame stepped (the old one's destruction and the
// new one's first frame included).
void BM_LevelSwap(benchmark::State& state) {
    const std::string path = fmt::format("Levels/Level_{}", state.range(0));
    bench::ShippedGame game;
    game.PlayUntil([] { return false; }, 30);
    auto level = engine::Resources::Load(path);
    if (!level) {
        state.SkipWithError("no template");
        return;
    }
    engine::Object* current = engine::Instantiate(game.World(), *level);
    game.World().Step();
    for (auto _ : state) {
        if (current) {
            current->SetActive(false);
            current->Destroy();
        }
        current = engine::Instantiate(game.World(), *level);
        game.World().Step();
    }
    state.SetLabel(path);
}
BENCHMARK(BM_LevelSwap)->Arg(1)->Arg(6)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {

// Every copy the boot scene's pools make before the first frame, made again in the booted game
// from the templates already read (what the pool costs the boot frame beyond reading).
void BM_PoolFill(benchmark::State& state) {
    bench::ShippedGame game;
    game.PlayUntil([] { return false; }, 30);
    ObjectPool* pool = ObjectPool::Existing();
    if (!pool) {
        state.SkipWithError("no pool");
        return;
    }
    std::vector<std::pair<std::shared_ptr<const engine::Template>, int>> fills;
    int copies = 0;
    for (const ObjectPool::Pool& p : pool->pools)
        if (auto t = p.templatePath.Get()) {
            fills.emplace_back(t, p.size);
            copies += p.size;
        }
    std::vector<engine::Object*> made;
    made.reserve(static_cast<std::size_t>(copies));
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t a0 = bench::Allocations();
        for (const auto& [t, size] : fills)
            for (int i = 0; i < size; ++i) {
                engine::Object* copy = engine::Instantiate(game.World(), *t, &pool->GetObject());
                if (copy) copy->SetActive(false);
                made.push_back(copy);
            }
        allocations += bench::Allocations() - a0;
        state.PauseTiming();
        for (engine::Object* o : made)
            if (o) o->Destroy();
        made.clear();
        game.World().Step();
        state.ResumeTiming();
    }
    state.counters["copies"] = copies;
    state.counters["allocations_per_copy"] =
        static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(1, state.iterations() * copies));
}
BENCHMARK(BM_PoolFill)->Unit(benchmark::kMillisecond);

}  // namespace
