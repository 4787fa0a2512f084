/*
 * Runs the monling-run binary in three modes through a shell and checks the text it prints with
 * --stats. The helper builds the command line and hands back the output together with an exit
 * code; the test then searches that output from the stats line onward. The modes share one data
 * directory, named by process id, which is emptied before each of them and removed at the end.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

namespace fs = std::filesystem;

// Runs monling-run with the offscreen video driver and returns what it printed.
std::string RunOffscreen(const std::string& args, int& code) {
    const char* dir = std::getenv("MONLING_BIN_DIR");
    // The redirect comes after the arguments, so errors land in the returned text too and show up
    // in a failure message.
    const std::string cmd = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " +
                            (fs::path(dir ? dir : ".") / "monling-run").string() + " " + args + " 2>&1";
    std::string out;
    // Stays -1 if the pipe can't be opened, so the caller's check for 0 fails.
    code = -1;
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) out.append(buf, n);
    const int status = ::pclose(p);
    // A child ended by a signal has no exit status to read; it is reported as -1.
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

// --stats reports every frame's simulation time in each mode, and render times where frames are
// drawn: each frame in the hidden window, the one image of a screenshot, none headless.
TEST(Stats, EachModeReportsItsFramesAndRendersOnlyWhereItDraws) {
    const fs::path dir = fs::temp_directory_path() / ("monling-stats-" + std::to_string(::getpid()));
    struct Case {
        const char* mode;
        std::string args;
        const char* frames;
        const char* rendered;  // null: no render figures
    };
    const Case cases[] = {
        {"headless", "--headless --frames 90", "90 frames", nullptr},
        {"hidden window", "--frames 90", "90 frames", "(90 rendered)"},
        {"screenshot", "--frames 30 --screenshot " + (dir / "shot.png").string(), "30 frames", "(1 rendered)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        fs::remove_all(dir);
        fs::create_directories(dir);
        int code = 0;
        const std::string out = RunOffscreen(c.args + " --stats --data-dir " + dir.string(), code);
        ASSERT_EQ(code, 0) << out;
        const auto line = out.find("monling-run stats: ");
        ASSERT_NE(line, std::string::npos) << out;
        // Cutting here keeps earlier output from satisfying the searches below.
        const std::string stats = out.substr(line);
        EXPECT_NE(stats.find(c.frames), std::string::npos) << stats;
        EXPECT_NE(stats.find("simulation per frame: mean "), std::string::npos) << stats;
        EXPECT_NE(stats.find(" p99 "), std::string::npos) << stats;
        if (c.rendered) {
            EXPECT_NE(stats.find(std::string("render per frame ") + c.rendered), std::string::npos) << stats;
            EXPECT_NE(stats.find("first frame shown"), std::string::npos) << stats;
        } else {
            EXPECT_EQ(stats.find("render per frame"), std::string::npos) << stats;
        }
    }
    fs::remove_all(dir);
}

}  // namespace
