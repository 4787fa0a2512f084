/*
 * Runs the monling-run program as a child process and judges it from outside, by its exit code,
 * its printed text, its trace and the preferences it leaves behind. Exec starts each run, and the
 * fixture gives each test a data directory of its own. The codes expected are 0 for a good run, 1
 * for a run that failed and 2 for wrong usage. Where a test opens the preferences itself, it does
 * so before or after a run, not during one.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/prefs/PreferencesStore.h"

namespace {

namespace fs = std::filesystem;

// With the variable unset this gives ./monling-run, so the tests then have to be started in the
// directory that holds the program.
std::string Binary() {
    const char* dir = std::getenv("MONLING_BIN_DIR");
    return (fs::path(dir ? dir : ".") / "monling-run").string();
}

// The code is -1 when the pipe could not be opened or the shell did not exit normally, which
// matches none of the codes expected below. The text holds standard output and standard error
// together.
struct Outcome {
    int code;
    std::string out;
};

// The arguments go through a shell, so quotes in them count: --data-dir '' passes an empty value.
// popen reads standard output only, hence the 2>&1, without which error messages would be missing
// from the result.
Outcome Exec(const std::string& args) {
    Outcome r{-1, {}};
    const std::string cmd = Binary() + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    // pclose waits for the child and returns a wait status, which has to be unpacked before it can
    // be compared with a code such as 2. The output is read to its end first, so none is lost.
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class Cli : public ::testing::Test {
protected:
    // The process id and the test name keep tests that run side by side apart. The directory is
    // named and cleared but not created: one test checks that it never appears, and tests that
    // write a file before the first run create it themselves.
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("monling-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(Cli, UsageErrorsHelpAndVersion) {
    // An unknown option, a missing value and a value that is no number all give 2, which tells
    // wrong usage apart from a run that failed with 1.
    EXPECT_EQ(Exec("--bogus").code, 2);
    EXPECT_EQ(Exec("--frames").code, 2);
    EXPECT_EQ(Exec("--frames x").code, 2);
    const Outcome help = Exec("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
    EXPECT_EQ(Exec("--version").code, 0);
}

// A value left empty (an unset variable in a script) or out of its range is a usage error, never
// a default: nothing starts and nothing is written.
TEST_F(Cli, EmptyOrOutOfRangeValuesAreUsageErrors) {
    // These options are valid by themselves, so a refusal can only come from the argument put
    // before them.
    const std::string dir = " --headless --frames 1 --data-dir " + _dir.string();
    // The seeds lie just outside 32 unsigned bits or would wrap into range if cut short:
    // 4294967296 is 2^32, and 18446744073709551617 is 2^64 + 1, which would turn into 1.
    for (const char* args : {"--data-dir ''", "--scene ''", "--input ''", "--trace ''", "--screenshot ''", "--debug ''",
                             "--seed 4294967296", "--seed 18446744073709551617", "--seed -1",
                             "--debug 0:Level/LoadLevel", "--debug 300:", "--debug 99999999999999999999:Level/LoadLevel"}) {
        // The case that tests --data-dir gets no second, valid one, which could hide the empty
        // value.
        const std::string full = std::string(args) + (std::string(args).rfind("--data-dir", 0) == 0 ? " --headless --frames 1" : dir);
        const Outcome r = Exec(full);
        EXPECT_EQ(r.code, 2) << full << "\n" << r.out;
        EXPECT_NE(r.out.find("usage:"), std::string::npos) << full;
    }
    // One check covers all the refused runs, so it has to stand before the accepted run below,
    // which may create the directory.
    EXPECT_FALSE(fs::exists(_dir)) << "nothing was written";
    // 4294967295 is the highest seed accepted, one below the first seed refused above, so the
    // limit is held from both sides.
    const Outcome top = Exec("--seed 4294967295" + dir);
    EXPECT_EQ(top.code, 0) << top.out;
}

// `--debug F:...` runs its option just before frame F, when the first level and its character
// exist; options of one frame run in the order given. An option whose frame never comes fails
// the run.
TEST_F(Cli, DebugOptionsRunAtTheirFrame) {
    const fs::path trace = _dir / "t.jsonl";
    // The options for frame 120 stand before the one for frame 60, so the frame decides and not
    // the place on the command line. Within frame 120 the order given counts: the level number has
    // to be 3 before LoadLevel uses it.
    const Outcome r = Exec("--headless --frames 200 --trace " + trace.string() + " --data-dir " + (_dir / "data").string() +
                           " --debug 120:Level/TargetLevelNo=3 --debug 120:Level/LoadLevel --debug 60:Monling/AddMonling"
                           " --debug Coin/coinAmount=20");
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("debug 60:Monling/AddMonling: Monling/AddMonling done"), std::string::npos) << r.out;
    // AddMonling prints this when the character is not ready, as the one-frame run below shows, so
    // its absence means that frame 60 was late enough.
    EXPECT_EQ(r.out.find("no creature queue"), std::string::npos) << r.out;
    std::vector<std::pair<long, int>> loads;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j.at("event") == "LevelController.LoadLevel") loads.emplace_back(j.at("frame"), j.at("level"));
    }
    // The game's own load of level 1 comes first, then the one asked for at frame 120. This has to
    // stop the test on failure, because the next lines index both entries.
    ASSERT_EQ(loads.size(), 2u);
    EXPECT_EQ(loads[1], (std::pair<long, int>{120, 3}));
    EXPECT_EQ(loads[0].second, 1);

    // Without a frame number the option runs before the creature queue exists. That is reported,
    // but it does not fail the run.
    const Outcome early = Exec("--headless --frames 1 --data-dir " + (_dir / "data").string() + " --debug Monling/AddMonling");
    EXPECT_EQ(early.code, 0) << early.out;
    EXPECT_NE(early.out.find("the character has no creature queue"), std::string::npos) << early.out;

    const Outcome late = Exec("--headless --frames 30 --data-dir " + (_dir / "data").string() + " --debug 300:Level/LoadLevel");
    EXPECT_EQ(late.code, 1) << late.out;
    EXPECT_NE(late.out.find("debug 300:Level/LoadLevel: not run, the run ended after frame 30"), std::string::npos) << late.out;
    // An unknown option name is noticed only when its frame comes, so the code is 1 and not 2, and
    // 10 of the 30 frames are run.
    const Outcome bad = Exec("--headless --frames 30 --data-dir " + (_dir / "data").string() + " --debug 10:Level/Nothing");
    EXPECT_EQ(bad.code, 1) << bad.out;
    EXPECT_NE(bad.out.find("debug 10:Level/Nothing: no debug option Level/Nothing"), std::string::npos) << bad.out;
    EXPECT_NE(bad.out.find("10 frames"), std::string::npos) << "the run ends at the failure: " << bad.out;
}

// A saved level at the top of its range plays through the game-over screen and stays there, under
// the sanitizers too.
TEST_F(Cli, TheLastLevelNumberPlaysOnAndStays) {
    // The store is written before the program has ever run, so the test has to make the directory.
    fs::create_directories(_dir);
    {
        // The store lives in this inner block so that it is closed before the program opens the
        // same file.
        auto store = engine::PreferencesStore::OpenFile(_dir / "prefs.sqlite");
        // The largest 32-bit signed integer: adding 1 for the next level would overflow.
        store->SetInt("PlayerLevel", 2147483647);
        ASSERT_TRUE(store->Save());
    }
    const fs::path trace = _dir / "t.jsonl";
    const Outcome r = Exec("--headless --frames 2400 --trace " + trace.string() + " --data-dir " + _dir.string());
    ASSERT_EQ(r.code, 0) << r.out;
    // The undefined behaviour sanitizer prints this text and by default carries on, so the exit
    // code alone could still be 0.
    EXPECT_EQ(r.out.find("runtime error"), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("level 2147483647, "), std::string::npos) << r.out;
    EXPECT_NE(r.out.find("1 level(s) completed"), std::string::npos) << r.out;
    std::vector<int> loads;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        if (j.at("event") == "LevelController.LoadLevel") loads.push_back(j.at("level"));
    }
    // The second load follows the completed level and has the same number, so the count stays at
    // its top and does not wrap to a negative level.
    EXPECT_EQ(loads, (std::vector<int>{2147483647, 2147483647}));
    auto store = engine::PreferencesStore::OpenFile(_dir / "prefs.sqlite");
    EXPECT_EQ(store->GetInt("PlayerLevel", -1), 2147483647);
    // As a float 2147483647 becomes 2147483648, and the floats above it are 256 apart, so the
    // limit works out at 2147583744.
    EXPECT_LE(store->GetFloat("CurrencyAmount", -1), 2147483647.0f + 100000.0f) << "a bounded reward";
}

// Two starts leave the whole player record in the store, with the first-run grant made once.
TEST_F(Cli, TwoHeadlessRunsGrantTheStartingCoinsOnce) {
    const std::string args = "--headless --frames 120 --data-dir " + _dir.string();
    // Both runs use the same directory, so the second start finds the record that the first one
    // saved.
    for (int i = 0; i < 2; ++i) {
        const Outcome r = Exec(args);
        ASSERT_EQ(r.code, 0) << r.out;
        EXPECT_NE(r.out.find("120 frames"), std::string::npos) << r.out;
    }
    auto store = engine::PreferencesStore::OpenFile(_dir / "prefs.sqlite");
    for (const char* key : {"CurrencyAmount", "GemAmount", "StarterGemProvided", "PlayerLevel", "FirstLevelCompleted",
                            "IsStartCurrencyAdded", "Vibration", "SoundEnabled", "LeaderboardLeagueTypeIndex",
                            "LeaderboardPosition", "LeaderboardScore", "TutorialSaveData", "IncomeUpgradeLevel",
                            "ExperienceUpgradeLevel", "HighScore", "PlayerTier", "VimbleUpgradeLevel",
                            "AttackSpeedUpgradeLevel", "HasCapturedFinalMonster", "CapturedFinalMonsterLevel"})
        EXPECT_TRUE(store->HasKey(key)) << key;
    // A grant made at each start would show 100 here. The default of -1 makes a missing key fail
    // too.
    EXPECT_EQ(store->GetFloat("CurrencyAmount", -1), 50.0f);
    EXPECT_EQ(store->GetInt("GemAmount", -1), 100);
}

TEST_F(Cli, ABadSceneIsAClearError) {
    // The option itself is well formed and only its file is missing, so the code is 1 and not 2,
    // and the message has to name the file.
    const Outcome r = Exec("--headless --frames 1 --scene scenes/Missing.json --data-dir " + _dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Missing.json"), std::string::npos) << r.out;
}

// A drag after the first level has loaded starts the run: seen from outside through the trace.
TEST_F(Cli, ScriptedDragStartsTheRunOnceInOrder) {
    fs::create_directories(_dir);
    const fs::path drag = _dir / "drag.json";
    // The stream is a temporary, closed at the end of this statement, so the whole script is on
    // disk before the program reads it.
    std::ofstream(drag) << R"([{"frame": 60, "kind": "down", "x": 400, "y": 900},
        {"frame": 61, "kind": "move", "x": 450, "y": 900}, {"frame": 62, "kind": "move", "x": 500, "y": 900},
        {"frame": 63, "kind": "move", "x": 560, "y": 900}, {"frame": 70, "kind": "up", "x": 560, "y": 900}])";
    const fs::path trace = _dir / "t.jsonl";
    const Outcome r = Exec("--headless --frames 300 --input " + drag.string() + " --trace " + trace.string() +
                           " --data-dir " + (_dir / "data").string());
    ASSERT_EQ(r.code, 0) << r.out;
    std::vector<std::string> events;
    int levelStarted = -1;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        events.push_back(j.at("event"));
        if (events.back() == "analytics.level_started") levelStarted = j.at("level");
    }
    // The full list is compared, so an event that is missing, doubled, out of order or new to the
    // trace fails the test.
    EXPECT_EQ(events, (std::vector<std::string>{"LevelController.LoadLevel", "analytics.main_menu_loaded",
                                                "LevelBehaviour.Started", "analytics.gameplay_started",
                                                "InLevelController.RunningState", "analytics.level_started"}));
    EXPECT_EQ(levelStarted, 1);
}

// Without a script, the headless run is played by the bot and says so in its summary.
TEST_F(Cli, HeadlessRunWithoutAScriptIsPlayedByTheBot) {
    const Outcome r = Exec("--headless --frames 200 --data-dir " + _dir.string());
    ASSERT_EQ(r.code, 0) << r.out;
    // No level is completed in 200 frames, so the 50 coins are the starting grant alone.
    EXPECT_NE(r.out.find("level 1, 50 coins, 1 run(s) started, 0 level(s) completed by the autoplay bot"),
              std::string::npos)
        << r.out;
}

// The bot plays level 1 to its end and the next level starts: the summary and the saved record
// say so, and a second start goes on from the level reached.
TEST_F(Cli, TheBotPlaysWholeLevelsAndTheProgressIsKept) {
    const fs::path trace = _dir / "t.jsonl";
    const Outcome r = Exec("--headless --frames 1800 --trace " + trace.string() + " --data-dir " + _dir.string());
    ASSERT_EQ(r.code, 0) << r.out;
    EXPECT_NE(r.out.find("level 2, "), std::string::npos) << r.out;
    // The second start is that of level 2, which is still being played when the frames run out,
    // hence two starts and one completion.
    EXPECT_NE(r.out.find("2 run(s) started, 1 level(s) completed by the autoplay bot"), std::string::npos) << r.out;
    std::vector<std::string> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        const std::string e = j.at("event");
        // The trace holds other events as well, such as the analytics ones. Only these three kinds
        // are kept, so the comparison below checks their order and nothing else.
        if (e == "LevelController.LoadLevel") events.push_back(e + "(" + std::to_string(j.at("level").get<int>()) + ")");
        else if (e == "LevelBehaviour.Completed" || e == "InLevelController.RunningState") events.push_back(e);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"LevelController.LoadLevel(1)", "InLevelController.RunningState",
                                                "LevelBehaviour.Completed", "LevelController.LoadLevel(2)",
                                                "InLevelController.RunningState"}));
    auto store = engine::PreferencesStore::OpenFile(_dir / "prefs.sqlite");
    EXPECT_EQ(store->GetInt("PlayerLevel", -1), 2);
    EXPECT_GE(store->GetFloat("CurrencyAmount", -1), 100.0f) << "the start's 50 and level 1's reward of 50";
    // Closed here because the next run opens the same file.
    store.reset();

    const Outcome again = Exec("--headless --frames 60 --data-dir " + _dir.string());
    ASSERT_EQ(again.code, 0) << again.out;
    // A fresh record does not complete level 1 even in 200 frames, as the test above shows, so
    // level 2 after 60 frames can only come from the saved one.
    EXPECT_NE(again.out.find("level 2, "), std::string::npos) << again.out;
}

TEST_F(Cli, ABadInputScriptIsAClearError) {
    fs::create_directories(_dir);
    // The JSON is well formed and has the same fields as the drag script above; what has to be
    // refused is the kind "tap".
    std::ofstream(_dir / "bad.json") << R"([{"frame": 1, "kind": "tap", "x": 1, "y": 2}])";
    const Outcome r = Exec("--headless --frames 5 --input " + (_dir / "bad.json").string() + " --data-dir " + _dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("bad.json"), std::string::npos) << r.out;
}

}  // namespace
