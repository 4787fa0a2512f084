#include "app/common/GameApp.h"

#include <cstdio>

#include "app/common/QuitSignals.h"
#include "app/desktop/Desktop.h"
#include "app/headless/AutoplayBot.h"
#include "app/headless/EventTrace.h"
#include "app/headless/ScriptedInput.h"
#include "app/desktop/Screenshot.h"
#include "app/headless/HeadlessRunner.h"
#include "app/common/WorldCanvasProjection.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/UserDataFolder.h"
#include "engine/scene/SceneLoader.h"
#include "engine/services/Analytics.h"
#include "engine/services/DebugConsole.h"
#include "engine/types/EngineTypes.h"
#include "game/types/GameTypes.h"

namespace app {

namespace {
constexpr long kDefaultHeadlessFrames = 600;
}

int RunGame(const Options& options) {
    // From the very start: a signal during loading quits at the first frame, with the save.
    QuitSignals::Install();
    engine::RegisterEngineTypes();
    RegisterGameTypes();

    // Saved data lives in the user's data folder unless --data-dir names another.
    if (!options.dataDir.empty()) engine::UserDataFolder::SetOverride(options.dataDir);
    engine::PreferencesStore::SetInstance(engine::PreferencesStore::OpenUserStore());

    engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.screenWidth = options.screenWidth;
    worldOptions.screenHeight = options.screenHeight;
    engine::World world(worldOptions);
    engine::InstallAssetLoaders(world);
    InstallWorldCanvasProjection(world);
    world.GetSystem<engine::Analytics>().SetDataFolder(engine::UserDataFolder::Ensure());

    // The trace listens from the start, so it sees the first level load.
    std::unique_ptr<EventTrace> trace;
    if (!options.trace.empty()) {
        std::string error;
        trace = EventTrace::Open(options.trace, world, error);
        if (!trace) {
            std::fprintf(stderr, "monling-run: %s\n", error.c_str());
            return 1;
        }
    }
    std::optional<ScriptedInput> input;
    if (!options.input.empty()) {
        std::string error;
        input = ScriptedInput::Load(options.input, error);
        if (!input) {
            std::fprintf(stderr, "monling-run: %s\n", error.c_str());
            return 1;
        }
    }

    const std::string scene = options.scene.empty() ? std::string(engine::SceneLoader::kBootScene) : options.scene;
    if (!engine::SceneLoader::Load(world, scene)) {
        std::fprintf(stderr, "monling-run: the scene %s could not be loaded (see the errors above)\n", scene.c_str());
        return 1;
    }
    for (const std::string& command : options.debugCommands) {
        const auto result = world.GetSystem<engine::DebugConsole>().Run(command);
        std::fprintf(result.ok ? stdout : stderr, "debug %s: %s\n", command.c_str(), result.message.c_str());
        if (!result.ok) return 1;
    }

    // Without a script, a bot plays the levels as a player would (app/headless/AutoplayBot.h),
    // in headless runs and on the way to a screenshot.
    AutoplayBot bot;
    auto feed = [&] {
        if (input) input->Feed(world);
        else bot.Feed(world);
    };
    if (!options.screenshot.empty()) return RunScreenshot(world, options.screenshot, options.frames.value_or(1), feed);
    if (!options.headless && !input && CanOpenWindow()) {
        DesktopOptions d;
        d.windowWidth = options.windowWidth;
        d.windowHeight = options.windowHeight;
        d.frames = options.frames;
        return RunDesktop(world, d);
    }
    HeadlessRunner runner(options);
    const RunSummary summary = runner.Run(world, options.frames.value_or(kDefaultHeadlessFrames), feed);
    std::printf("%s\n", HeadlessRunner::FormatSummary(summary, input ? "" : " by the autoplay bot").c_str());
    return 0;
}

}  // namespace app
