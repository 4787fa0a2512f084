#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <thread>

#include "engine/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

std::string Binary() {
    const char* dir = std::getenv("MONLING_BIN_DIR");
    return (fs::path(dir ? dir : ".") / "monling-run").string();
}

struct Ended {
    int status = -1;
    std::string out;
};

// Reads what the child prints until it ends, then its exit status.
Ended Collect(pid_t child, int fd) {
    Ended e;
    char buf[4096];
    for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) e.out.append(buf, static_cast<std::size_t>(n));
    close(fd);
    waitpid(child, &e.status, 0);
    return e;
}

// Starts a long headless bot run, waits until it has opened its store, lets it play `after`
// longer, then sends the signal and reads what it printed.
Ended SignalDuringRun(const fs::path& dir, int signal, std::chrono::milliseconds after) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        close(out[0]);
        close(out[1]);
        const std::string bin = Binary();
        const std::string data = dir.string();
        execl(bin.c_str(), bin.c_str(), "--headless", "--frames", "100000000", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!fs::exists(dir / "prefs.sqlite") && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::this_thread::sleep_for(after);
    kill(child, signal);
    return Collect(child, out[0]);
}

// Each signal, at a few moments of the run: the normal quit runs, and the file holds what the
// run's summary says was earned.
TEST(QuitSignal, EndsAHeadlessRunThroughTheQuitSave) {
    struct Case {
        const char* name;
        int signal;
        int afterMs;
    };
    const Case cases[] = {
        {"SIGTERM at the start", SIGTERM, 0},   {"SIGTERM in play", SIGTERM, 1500},
        {"SIGINT in play", SIGINT, 700},        {"SIGHUP in play", SIGHUP, 1100},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path dir = fs::temp_directory_path() / ("monling-signal-" + std::to_string(::getpid()));
        fs::remove_all(dir);
        const Ended e = SignalDuringRun(dir, c.signal, std::chrono::milliseconds(c.afterMs));
        ASSERT_TRUE(WIFEXITED(e.status)) << "ended by the signal itself: " << e.out;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.out;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(e.out, m, std::regex("level (\\d+), (\\d+) coins"))) << e.out;
        auto store = engine::PreferencesStore::OpenFile(dir / "prefs.sqlite");
        EXPECT_EQ(store->GetInt("PlayerLevel", -1), std::stoi(m[1])) << e.out;
        EXPECT_EQ(std::lround(store->GetFloat("CurrencyAmount", -1)), std::stol(m[2])) << e.out;
        store.reset();
        fs::remove_all(dir);
    }
}

// Whether the process has its own handler for `signal` yet (before that, the signal would kill it).
bool Catches(pid_t pid, int signal) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return ((std::stoull(line.substr(7), nullptr, 16) >> (signal - 1)) & 1) != 0;
    return false;
}

// The hidden window (the window's start: saved data, scene and first frame on a start thread while
// the GL context opens), ended by SIGTERM `after` its handler is in place.
Ended SignalDuringWindowStart(const fs::path& dir, std::chrono::milliseconds after) {
    int out[2];
    if (pipe(out) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        const std::string bin = Binary();
        const std::string data = dir.string();
        execl(bin.c_str(), bin.c_str(), "--frames", "100000000", "--stats", "--data-dir", data.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!Catches(child, SIGTERM) && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    std::this_thread::sleep_for(after);
    kill(child, SIGTERM);
    return Collect(child, out[0]);
}

// A quit at any moment of the window's start runs the normal quit and keeps the saved record: the
// store is neither damaged nor written over with a first start.
TEST(QuitSignal, DuringTheWindowsStartKeepsTheSave) {
    const fs::path dir = fs::temp_directory_path() / ("monling-signal-start-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    const std::string prepare = Binary() + " --headless --frames 2500 --data-dir " + dir.string() + " > /dev/null";
    ASSERT_EQ(std::system(prepare.c_str()), 0);
    int level = engine::PreferencesStore::OpenFile(dir / "prefs.sqlite")->GetInt("PlayerLevel", -1);
    ASSERT_GT(level, 1) << "the prepared record should be past the first start";

    for (const int afterMs : {0, 10, 30, 60, 120, 400}) {
        SCOPED_TRACE("SIGTERM " + std::to_string(afterMs) + " ms into the start");
        const Ended e = SignalDuringWindowStart(dir, std::chrono::milliseconds(afterMs));
        ASSERT_TRUE(WIFEXITED(e.status)) << "ended by the signal itself: " << e.out;
        EXPECT_EQ(WEXITSTATUS(e.status), 0) << e.out;
        EXPECT_NE(e.out.find("monling-run stats: "), std::string::npos) << e.out;
        EXPECT_EQ(e.out.find("[error]"), std::string::npos) << e.out;
        auto store = engine::PreferencesStore::OpenFile(dir / "prefs.sqlite");
        EXPECT_GE(store->GetInt("PlayerLevel", -1), level) << e.out;
        EXPECT_TRUE(store->HasKey("CurrencyAmount"));
        level = std::max(level, store->GetInt("PlayerLevel", -1));
    }
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().find("unreadable"), std::string::npos) << entry.path();
    fs::remove_all(dir);
}

}  // namespace
