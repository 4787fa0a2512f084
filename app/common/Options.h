#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

// One --debug option: "Category/Name[=value]", run right after the scene loads or, with a frame
// ("300:Level/LoadLevel"), in that frame (frame 1 is the first stepped, as in --input and --trace).
struct DebugCommand {
    long frame = 0;  // 0: right after the scene loads
    std::string command;
};

// Command-line options of monling-run.
struct Options {
    bool headless = false;
    bool help = false;
    bool version = false;
    std::optional<long> frames;
    std::string dataDir;  // saved data; empty means the user's data folder
    std::string scene;    // boot scene; empty means the default
    int screenWidth = 1080;
    int screenHeight = 1920;
    std::uint32_t seed = 12345;
    int windowWidth = 540;  // desktop window size
    int windowHeight = 960;
    std::string screenshot;  // PNG to write after the last frame; empty means none
    std::string input;  // JSON list of scripted pointer events (headless)
    std::string trace;  // JSON lines of the game-wide events
    std::vector<DebugCommand> debugCommands;  // in the order given
    bool stats = false;  // print frame time figures at exit
};

struct ParseResult {
    Options options;
    std::string error;  // non-empty: a usage error
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();

}  // namespace app
