#include "app/common/GameApp.h"

#include <chrono>
#include <cstdio>
#include <optional>
#include <random>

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

}  // namespace

std::uint32_t LaunchSeed(const Options& options, bool windowed) {
    if (!windowed || options.seedGiven) return options.seed;
    // A player sees other competitor names and coin spreads at every launch.
    std::random_device device;
    const auto now = static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count());
    return device() ^ now;
}

namespace {

// What the start builds: the saved data, the world and its scene, the trace and the input.
struct Session {
    std::optional<engine::World> world;
    std::unique_ptr<EventTrace> trace;
    std::optional<ScriptedInput> input;
    AutoplayBot bot;
    int failure = 0;  // the exit code when the start failed

    // Without a script, a bot plays the levels as a player would (app/headless/AutoplayBot.h),
    // in headless runs and on the way to a screenshot.
    void Feed() {
        if (input) input->Feed(*world);
        else bot.Feed(*world);
    }
};

// Opens the saved data, builds the world, loads the scene and runs the debug options given for
// the start. False (with `failure` set, having said why) when the game cannot start.
bool StartSession(const Options& options, bool windowed, Session& session) {
    engine::PreferencesStore::SetInstance(engine::PreferencesStore::OpenUserStore());

    engine::WorldOptions worldOptions;
    worldOptions.seed = LaunchSeed(options, windowed);
    worldOptions.screenWidth = options.screenWidth;
    worldOptions.screenHeight = options.screenHeight;
    engine::World& world = session.world.emplace(worldOptions);
    engine::InstallAssetLoaders(world);
    InstallWorldCanvasProjection(world);
    world.GetSystem<engine::Analytics>().SetDataFolder(engine::UserDataFolder::Ensure());

    // The trace listens from the start, so it sees the first level load.
    if (!options.trace.empty()) {
        std::string error;
        session.trace = EventTrace::Open(options.trace, world, error);
        if (!session.trace) {
            std::fprintf(stderr, "monling-run: %s\n", error.c_str());
            session.failure = 1;
            return false;
        }
    }
    if (!options.input.empty()) {
        std::string error;
        session.input = ScriptedInput::Load(options.input, error);
        if (!session.input) {
            std::fprintf(stderr, "monling-run: %s\n", error.c_str());
            session.failure = 1;
            return false;
        }
    }

    const std::string scene = options.scene.empty() ? std::string(engine::SceneLoader::kBootScene) : options.scene;
    if (!engine::SceneLoader::Load(world, scene)) {
        std::fprintf(stderr, "monling-run: the scene %s could not be loaded (see the errors above)\n", scene.c_str());
        session.failure = 1;
        return false;
    }
    auto& debug = world.GetSystem<DebugCommandRunner>();
    debug.SetCommands(options.debugCommands);
    if (!debug.RunAtStart()) {
        session.failure = 1;
        return false;
    }
    return true;
}

}  // namespace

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

    // Headless runs, screenshots and scripted input keep the fixed default so that they repeat.
    const bool windowed = options.screenshot.empty() && !options.headless && options.input.empty() && CanOpenWindow();
    Session session;
    auto feed = [&session] { session.Feed(); };
    // In the window and the screenshot the start runs beside the opening of the GL context.
    auto start = [&]() -> engine::World* { return StartSession(options, windowed, session) ? &*session.world : nullptr; };

    int code = 0;
    if (!options.screenshot.empty()) {
        code = RunScreenshot(start, options.screenshot, options.frames.value_or(1), options.screenWidth,
                             options.screenHeight, feed, timing);
    } else if (windowed) {
        DesktopOptions d;
        d.windowWidth = options.windowWidth;
        d.windowHeight = options.windowHeight;
        d.frames = options.frames;
        d.stats = timing;
        code = RunDesktop(start, d);
    } else if (timing && !options.headless && OffscreenDriverAsked()) {
        // Timing the window with no display: it runs hidden, every frame drawn, played by the bot.
        DesktopOptions d;
        d.windowWidth = options.windowWidth;
        d.windowHeight = options.windowHeight;
        d.frames = options.frames.value_or(kDefaultHeadlessFrames);
        d.offscreen = true;
        d.beforeFrame = feed;
        d.stats = timing;
        code = RunDesktop(start, d);
    } else {
        if (!start()) return session.failure;
        HeadlessRunner runner(options);
        runner.SetStats(timing);
        const RunSummary summary =
            runner.Run(*session.world, options.frames.value_or(kDefaultHeadlessFrames), feed);
        std::printf("%s\n", HeadlessRunner::FormatSummary(summary, session.input ? "" : " by the autoplay bot").c_str());
        if (options.json) std::printf("%s\n", HeadlessRunner::FormatJson(summary).c_str());
    }
    if (!session.world || session.failure) return session.failure ? session.failure : code;
    if (timing) std::printf("%s\n", timing->Format().c_str());
    if (!session.world->GetSystem<DebugCommandRunner>().Finish()) return 1;
    return code;
}

}  // namespace app
