#include <benchmark/benchmark.h>

#include <functional>
#include <string>

#include "app/common/WorldCanvasProjection.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/scene/DataFolder.h"
#include "engine/scene/Instantiate.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/Template.h"
#include "engine/types/EngineTypes.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/types/GameTypes.h"

namespace {

// The shipped first level with its creature queue lengthened to `count` places.
std::shared_ptr<engine::Template> LevelWithQueue(int count) {
    std::string error;
    const auto text = engine::DataFolder::ReadText(engine::DataFolder::Path() / "Resources/Levels/Level_1.json", error);
    if (!text) return nullptr;
    auto doc = engine::OrderedJson::parse(*text);
    std::function<void(engine::OrderedJson&)> lengthen = [&](engine::OrderedJson& node) {
        if (node.is_object()) {
            if (auto t = node.find("type"); t != node.end() && *t == "MonlingQueueController")
                node["fields"]["_monlingCountToShow"] = count;
            for (auto& [key, child] : node.items()) lengthen(child);
        } else if (node.is_array()) {
            for (auto& child : node) lengthen(child);
        }
    };
    lengthen(doc);
    return engine::Template::FromText(doc.dump(), "Level_1.json", error);
}

// One level's first frame beside the boot scene, with a queue of N creatures spawned from the
// pool: each spawn must cost the same however many objects the world holds.
void BM_CreatureQueueFirstFrame(benchmark::State& state) {
    engine::ScopedLogCapture quiet;
    engine::RegisterEngineTypes();
    RegisterGameTypes();
    engine::ScopedPreferencesStore store;
    engine::World world;
    engine::InstallAssetLoaders(world);
    app::InstallWorldCanvasProjection(world);
    if (!engine::SceneLoader::Load(world, engine::SceneLoader::kBootScene)) {
        state.SkipWithError("the boot scene did not load");
        return;
    }
    world.Step(180);  // the pool is built and the game's own first level has loaded
    const auto level = LevelWithQueue(static_cast<int>(state.range(0)));
    if (!level) {
        state.SkipWithError("the level did not load");
        return;
    }
    for (auto _ : state) {
        engine::Object* root = engine::Instantiate(world, *level);
        world.Step();  // the queue spawns its creatures in its first frame
        state.PauseTiming();
        world.Destroy(root);
        world.Step();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(BM_CreatureQueueFirstFrame)->Arg(3)->Arg(100)->Unit(benchmark::kMillisecond);

}  // namespace
