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

std::string Binary() {
    const char* dir = std::getenv("MONLING_BIN_DIR");
    return (fs::path(dir ? dir : ".") / "monling-run").string();
}

struct Outcome {
    int code;
    std::string out;
};

Outcome Exec(const std::string& args) {
    Outcome r{-1, {}};
    const std::string cmd = Binary() + " " + args + " 2>&1";
    FILE* p = ::popen(cmd.c_str(), "r");
    if (!p) return r;
    char buf[4096];
    while (std::size_t n = std::fread(buf, 1, sizeof buf, p)) r.out.append(buf, n);
    const int status = ::pclose(p);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        _dir = fs::temp_directory_path() / ("monling-cli-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(_dir);
    }
    void TearDown() override { fs::remove_all(_dir); }
    fs::path _dir;
};

TEST_F(Cli, UsageErrorsHelpAndVersion) {
    EXPECT_EQ(Exec("--bogus").code, 2);
    EXPECT_EQ(Exec("--frames").code, 2);
    EXPECT_EQ(Exec("--frames x").code, 2);
    const Outcome help = Exec("--help");
    EXPECT_EQ(help.code, 0);
    EXPECT_NE(help.out.find("--data-dir"), std::string::npos);
    EXPECT_EQ(Exec("--version").code, 0);
}

// Two starts leave the whole player record in the store, with the first-run grant made once.
TEST_F(Cli, TwoHeadlessRunsGrantTheStartingCoinsOnce) {
    const std::string args = "--headless --frames 120 --data-dir " + _dir.string();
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
    EXPECT_EQ(store->GetFloat("CurrencyAmount", -1), 50.0f);
    EXPECT_EQ(store->GetInt("GemAmount", -1), 100);
}

TEST_F(Cli, ABadSceneIsAClearError) {
    const Outcome r = Exec("--headless --frames 1 --scene scenes/Missing.json --data-dir " + _dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("Missing.json"), std::string::npos) << r.out;
}

// A drag after the first level has loaded starts the run: seen from outside through the trace.
TEST_F(Cli, ScriptedDragStartsTheRunOnceInOrder) {
    fs::create_directories(_dir);
    const fs::path drag = _dir / "drag.json";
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
    EXPECT_EQ(events, (std::vector<std::string>{"LevelController.LoadLevel", "analytics.main_menu_loaded",
                                                "LevelBehaviour.Started", "analytics.gameplay_started",
                                                "InLevelController.RunningState", "analytics.level_started"}));
    EXPECT_EQ(levelStarted, 1);
}

// Without a script, the headless run is played by the bot and says so in its summary.
TEST_F(Cli, HeadlessRunWithoutAScriptIsPlayedByTheBot) {
    const Outcome r = Exec("--headless --frames 200 --data-dir " + _dir.string());
    ASSERT_EQ(r.code, 0) << r.out;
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
    EXPECT_NE(r.out.find("2 run(s) started, 1 level(s) completed by the autoplay bot"), std::string::npos) << r.out;
    std::vector<std::string> events;
    std::ifstream in(trace);
    for (std::string line; std::getline(in, line);) {
        const auto j = nlohmann::json::parse(line);
        const std::string e = j.at("event");
        if (e == "LevelController.LoadLevel") events.push_back(e + "(" + std::to_string(j.at("level").get<int>()) + ")");
        else if (e == "LevelBehaviour.Completed" || e == "InLevelController.RunningState") events.push_back(e);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"LevelController.LoadLevel(1)", "InLevelController.RunningState",
                                                "LevelBehaviour.Completed", "LevelController.LoadLevel(2)",
                                                "InLevelController.RunningState"}));
    auto store = engine::PreferencesStore::OpenFile(_dir / "prefs.sqlite");
    EXPECT_EQ(store->GetInt("PlayerLevel", -1), 2);
    EXPECT_GE(store->GetFloat("CurrencyAmount", -1), 100.0f) << "the start's 50 and level 1's reward of 50";
    store.reset();

    const Outcome again = Exec("--headless --frames 60 --data-dir " + _dir.string());
    ASSERT_EQ(again.code, 0) << again.out;
    EXPECT_NE(again.out.find("level 2, "), std::string::npos) << again.out;
}

TEST_F(Cli, ABadInputScriptIsAClearError) {
    fs::create_directories(_dir);
    std::ofstream(_dir / "bad.json") << R"([{"frame": 1, "kind": "tap", "x": 1, "y": 2}])";
    const Outcome r = Exec("--headless --frames 5 --input " + (_dir / "bad.json").string() + " --data-dir " + _dir.string());
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.out.find("bad.json"), std::string::npos) << r.out;
}

}  // namespace
