#include "app/common/GameApp.h"

#include <cstdio>
#include <optional>

#include "app/common/DebugCommandRunner.h"
#include "app/common/FrameStats.h"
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
#include "engine/types/EngineTypes.h"
#include "game/types/GameTypes.h"

namespace app {

namespace {
constexpr long kDefaultHeadlessFrames = 600;
}

int RunGame(const Options& options) {
    // From the very start: a signal during loading quits at the first frame, with the save.
    QuitSignals::Install();
    std::optional<FrameStats> stats;
    if (options.stats) stats.emplace();
    FrameStats* timing = stats ? &*stats : nullptr;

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
    auto& debug = world.GetSystem<DebugCommandRunner>();
    debug.SetCommands(options.debugCommands);
    if (!debug.RunAtStart()) return 1;

    // Without a script, a bot plays the levels as a player would (app/headless/AutoplayBot.h),
    // in headless runs and on the way to a screenshot.
    AutoplayBot bot;
    auto feed = [&] {
        if (input) input->Feed(world);
        else bot.Feed(world);
    };
    int code = 0;
    if (!options.screenshot.empty()) {
        code = RunScreenshot(world, options.screenshot, options.frames.value_or(1), feed, timing);
    } else if (!options.headless && !input && CanOpenWindow()) {
        DesktopOptions d;
        d.windowWidth = options.windowWidth;
        d.windowHeight = options.windowHeight;
        d.frames = options.frames;
        d.stats = timing;
        code = RunDesktop(world, d);
    } else if (timing && !options.headless && OffscreenDriverAsked()) {
        // Timing the window with no display: it runs hidden, every frame drawn, played by the bot.
        DesktopOptions d;
        d.windowWidth = options.windowWidth;
        d.windowHeight = options.windowHeight;
        d.frames = options.frames.value_or(kDefaultHeadlessFrames);
        d.offscreen = true;
        d.beforeFrame = feed;
        d.stats = timing;
        code = RunDesktop(world, d);
    } else {
        HeadlessRunner runner(options);
        runner.SetStats(timing);
        const RunSummary summary = runner.Run(world, options.frames.value_or(kDefaultHeadlessFrames), feed);
        std::printf("%s\n", HeadlessRunner::FormatSummary(summary, input ? "" : " by the autoplay bot").c_str());
    }
    if (timing) std::printf("%s\n", timing->Format().c_str());
    if (!debug.Finish()) return 1;
    return code;
}

}  // namespace app
