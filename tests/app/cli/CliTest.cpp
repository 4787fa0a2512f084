#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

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

}  // namespace
