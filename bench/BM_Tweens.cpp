/*
 * Measures the cost of one world step under a constant load of endless tweens. Five kinds of tween
 * are dealt out over shared objects, two steps run untimed, then each iteration times a single
 * step. The number of tweens still active is reported beside the time, so a run whose load shrank
 * can be recognised.
 */
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

namespace {

// 5,000 endless tweens of mixed kinds on 1,000 objects; one iteration is one world frame.
void BM_TweensFrame(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    engine::World world;
    world.GetSystem<engine::TweenManager>().Reserve(static_cast<std::size_t>(count) + 64);
    std::vector<engine::Object*> objects;
    // Needs a count of at least 5, or the list is empty and the modulo below divides by zero.
    for (int i = 0; i < count / 5; ++i) objects.push_back(world.CreateObject("Coin"));
    std::vector<float> values(static_cast<std::size_t>(count), 0.0f);
    for (int i = 0; i < count; ++i) {
        engine::Transform& t = objects[static_cast<std::size_t>(i) % objects.size()]->GetTransform();
        // Durations run from 0.5 to 1.1, so loops don't all end in the same frame: i = 13 gives
        // 0.5 + 6 * 0.1 = 1.1.
        const float d = 0.5f + static_cast<float>(i % 7) * 0.1f;
        switch (i % 5) {
            case 0: engine::Tweens::LocalMoveTo(t, {1, 2, 3}, d).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 1: engine::Tweens::RotateBy(t, {0, 90, 0}, d).SetLoops(-1, engine::LoopType::Incremental); break;
            case 2: engine::Tweens::ScaleTo(t, 1.5f, d).SetEase(engine::Ease::OutBack).SetLoops(-1, engine::LoopType::Yoyo); break;
            case 3: engine::Tweens::PunchPosition(t, {0, 1, 0}, d).SetLoops(-1); break;
            case 4: {
                // The tween keeps this raw pointer, so values must not grow once the loop has
                // begun.
                float* v = &values[static_cast<std::size_t>(i)];
                engine::Tweens::To<float>([v] { return *v; }, [v](float x) { *v = x; }, 10.0f, d)
                    .SetEase(engine::Ease::InOutSine)
                    .SetLoops(-1, engine::LoopType::Yoyo);
                break;
            }
        }
    }
    world.Step(2);
    for (auto _ : state) {
        world.Step();
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["tweens"] = static_cast<double>(world.GetSystem<engine::TweenManager>().ActiveCount());
    state.SetLabel("time per frame");
}
BENCHMARK(BM_TweensFrame)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
