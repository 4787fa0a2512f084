#include <benchmark/benchmark.h>

#include "app/desktop/DemoScene.h"
#include "app/desktop/OffscreenRenderer.h"
#include "engine/core/World.h"

namespace {

// One presented frame of the demo scene at the phone window size, GPU work included.
void BM_RenderDemoFrame(benchmark::State& state) {
    engine::World world(engine::WorldOptions{12345, 1.0 / 60, 540, 960});
    world.LoadScene(app::DemoScene::kName, app::DemoScene::Build);
    world.Step(30);  // particles and trail under way
    app::OffscreenRenderer renderer;
    if (!renderer.Open(540, 960)) {
        state.SkipWithError("no GL 3.3 context");
        return;
    }
    for (auto _ : state) {
        renderer.Render(world);
        app::OffscreenRenderer::Finish();
    }
}
BENCHMARK(BM_RenderDemoFrame)->Unit(benchmark::kMillisecond);

// A whole frame: simulation step plus drawing.
void BM_StepAndRenderDemoFrame(benchmark::State& state) {
    engine::World world(engine::WorldOptions{12345, 1.0 / 60, 540, 960});
    world.LoadScene(app::DemoScene::kName, app::DemoScene::Build);
    app::OffscreenRenderer renderer;
    if (!renderer.Open(540, 960)) {
        state.SkipWithError("no GL 3.3 context");
        return;
    }
    for (auto _ : state) {
        world.Step();
        renderer.Render(world);
        app::OffscreenRenderer::Finish();
    }
}
BENCHMARK(BM_StepAndRenderDemoFrame)->Unit(benchmark::kMillisecond);

}  // namespace
