#include <cstdio>
#include <string>
#include <vector>

#include "app/common/Options.h"
#include "app/headless/HeadlessRunner.h"
#include "engine/core/World.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/UserDataFolder.h"

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const app::ParseResult parsed = app::ParseOptions(args);
    if (!parsed.error.empty()) {
        std::fprintf(stderr, "monling-run: %s\n%s", parsed.error.c_str(), app::UsageText().c_str());
        return 2;
    }
    const app::Options& options = parsed.options;
    if (options.help) {
        std::fputs(app::UsageText().c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("monling-run %s\n", MONLING_VERSION);
        return 0;
    }

    // Saved data lives in the user's data folder unless --data-dir names another.
    if (!options.dataDir.empty()) engine::UserDataFolder::SetOverride(options.dataDir);
    engine::PreferencesStore::SetInstance(engine::PreferencesStore::OpenUserStore());

    engine::WorldOptions worldOptions;
    worldOptions.seed = options.seed;
    worldOptions.screenWidth = options.screenWidth;
    worldOptions.screenHeight = options.screenHeight;
    engine::World world(worldOptions);

    // No window yet: every run is headless.
    app::HeadlessRunner runner(options);
    const long frames = options.frames.value_or(600);
    const app::RunSummary summary = runner.Run(world, frames);
    std::printf("%s\n", app::HeadlessRunner::FormatSummary(summary).c_str());
    return 0;
}
