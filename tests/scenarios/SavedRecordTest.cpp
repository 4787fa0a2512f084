/*
 * Runs the game on a real preferences file and checks what that file holds at moments when the
 * process could stop: the frame a reward is paid, a quit in mid-run, the end of a run, and right
 * after an erase. Each test launches, steps until an event shows up in the trace, then reads the
 * file through a separately opened store and compares it with the live values. Launch must come
 * first, since it installs the file store that the game boots on.
 */
#include "tests/scenarios/ScenarioFixture.h"

#include <cmath>
#include <filesystem>

#include "app/common/QuitGame.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/services/DebugConsole.h"

namespace scenarios {
namespace {

constexpr int kLevelFrames = 3600;

// The shipped game saving into a real file, so what a kill would leave can be read beside it
// through a second connection, and relaunched from.
class SavedRecord : public GameScenario {
protected:
    void SetUp() override {
        GameScenario::SetUp();
        // Process id and test name keep tests running side by side out of each other's folder.
        _dir = std::filesystem::temp_directory_path() /
               ("monling-record-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(_dir);
        std::filesystem::create_directories(_dir);
    }
    void TearDown() override {
        GameScenario::TearDown();
        // Uninstalls the store before the folder holding its file is deleted.
        engine::PreferencesStore::SetInstance(nullptr);
        std::filesystem::remove_all(_dir);
    }
    std::filesystem::path File() const { return _dir / "prefs.sqlite"; }

    void Launch(const std::function<void(engine::PreferencesStore&)>& before = {}) {
        // Installed ahead of Boot, so that the game starts on the file's record.
        engine::PreferencesStore::SetInstance(engine::PreferencesStore::OpenFile(File()));
        Boot(before);
    }
    // The app's quit path, then a new start on the same file.
    void Relaunch() {
        app::QuitGame(world());
        // The base class's TearDown and SetUp are called by name: this class's own would delete
        // the folder, and the saved file with it. The trace is cleared so that later checks see
        // only the new launch.
        GameScenario::TearDown();
        GameScenario::SetUp();
        trace.clear();
        Launch();
    }
    // What the file holds now, as a killed game would leave it.
    engine::PreferenceMap OnDisk() const { return engine::PreferencesStore::OpenFile(File())->Backend().LoadAll(); }
    float OnDiskFloat(const char* key) const {
        const auto record = OnDisk();
        const auto it = record.find(key);
        // A missing key or a value of another type gives NaN, which equals nothing, so the
        // caller's EXPECT_EQ fails.
        return it != record.end() && std::holds_alternative<float>(it->second) ? std::get<float>(it->second) : NAN;
    }

    std::filesystem::path _dir;
};

TEST_F(SavedRecord, TheRewardIsInTheFileTheFrameItIsPaid) {
    Launch();
    bool paid = false;
    float before = 0;
    // Coins just before the frame; a rise once the panel is traced marks the paying frame, and
    // stepping stops there.
    beforeStep = [&] { before = Coins(); };
    ASSERT_TRUE(StepUntil(
        [&] {
            paid = Traced("GameOverPanel") && Coins() > before;
            return paid;
        },
        kLevelFrames))
        << ::testing::PrintToString(trace);
    EXPECT_FALSE(Traced("LoadLevel(2)")) << "checked before the next level's load saves anyway";
    EXPECT_EQ(OnDiskFloat(StatKeys::CurrencyAmount), Coins());
}

TEST_F(SavedRecord, TheBestDistanceIsInTheFileAfterAQuitInTheEndZoneAndWhenTheRunEnds) {
    // A quit while the character is past the saved best and still running.
    Launch();
    // A first-start record has a best of 230, so 231 is past it. The end events stop the wait
    // early if the run finishes first.
    ASSERT_TRUE(StepUntil([&] { return furthest > 231.0f || Traced("Failed") || Traced("Success"); }, kLevelFrames));
    ASSERT_FALSE(Traced("Failed") || Traced("Success")) << ::testing::PrintToString(trace);
    const float reached = furthest;
    Relaunch();
    EXPECT_EQ(OnDiskFloat(StatKeys::HighScore), reached);

    // The level played again to the end of its run: the best is committed as the run ends.
    furthest = 0;
    ASSERT_TRUE(StepUntil([&] { return Traced("Failed") || Traced("Success"); }, kLevelFrames));
    ASSERT_TRUE(Traced("Failed")) << "the bot's run ends at the wall";
    // Without going further than the first run, the value saved by the quit could pass for this
    // run's.
    ASSERT_GT(furthest, reached);
    EXPECT_FALSE(Traced("LoadLevel(2)"));
    EXPECT_EQ(OnDiskFloat(StatKeys::HighScore), furthest);
}

TEST_F(SavedRecord, ErasingGivesAFirstStartRecordAtOnceThatRelaunchesLeaveAlone) {
    botPlays = false;
    // Apart from the two flags, the seeded values of registered keys differ from those expected
    // after the erase, so a leftover shows. The last key is unregistered and must vanish, which
    // the record's size check catches.
    Launch([](engine::PreferencesStore& s) {
        s.SetInt(StatKeys::PlayerLevel, 4);
        s.SetFloat(StatKeys::CurrencyAmount, 900);
        s.SetInt(StatKeys::GemAmount, 7);
        s.SetBool(StatKeys::IsStartCurrencyAdded, true);
        s.SetBool(StatKeys::StarterGemProvided, true);
        s.SetInt(StatKeys::IncomeUpgradeLevel, 3);
        s.SetInt(StatKeys::ExperienceUpgradeLevel, 5);
        s.SetFloat(StatKeys::HighScore, 260);
        s.SetInt(StatKeys::PlayerTier, 2);
        s.SetString(StatKeys::TutorialSaveData, R"({"Sequences":[{"Id":0,"IsCompleted":true,"ActiveStepIndex":0}]})");
        s.SetInt("LeftByAnOlderBuild", 1);
        s.Save();
    });
    ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 600));
    ASSERT_EQ(PlayerData::Instance().PlayerLevel(), 4);

    // From here the trace holds only what follows the erase.
    trace.clear();
    const auto result = world().GetSystem<engine::DebugConsole>().Run("Utilities/ResetSavedData");
    ASSERT_TRUE(result.ok) << result.message;
    auto& p = PlayerData::Instance();
    auto expectFirstStart = [&](const engine::PreferenceMap& record) {
        EXPECT_EQ(record.size(), PlayerData::Stats.Count()) << "every key, and only the registered ones";
        auto is = [&](const char* key, const engine::PreferenceValue& v) {
            const auto it = record.find(key);
            // Type counts as well as value: 50 stored as an integer would not match 50.0f.
            EXPECT_TRUE(it != record.end() && it->second == v) << key;
        };
        is(StatKeys::PlayerLevel, 1);
        is(StatKeys::CurrencyAmount, 50.0f);
        is(StatKeys::GemAmount, 100);
        is(StatKeys::IncomeUpgradeLevel, 1);
        is(StatKeys::ExperienceUpgradeLevel, 1);
        is(StatKeys::AttackSpeedUpgradeLevel, 1);
        is(StatKeys::VimbleUpgradeLevel, 1);
        is(StatKeys::HighScore, 230.0f);
        is(StatKeys::PlayerTier, 0);
        is(StatKeys::CapturedFinalMonsterLevel, 40);
        is(StatKeys::IsStartCurrencyAdded, true);
        is(StatKeys::StarterGemProvided, true);
    };
    // No frame is stepped between the command and this read, so the erase itself must have written
    // the file.
    expectFirstStart(OnDisk());
    EXPECT_EQ(p.PlayerLevel(), 1);
    EXPECT_EQ(p.CurrencyAmount(), 50.0f);
    EXPECT_TRUE(p.TutorialSaveData().Sequences.empty() || !p.TutorialSaveData().Sequences[0].IsCompleted);

    ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 600));
    EXPECT_EQ(Filtered({"LoadLevel(1)", "LoadLevel(4)"}), Trace{"LoadLevel(1)"});
    // Taken once the level has started, as the whole record each relaunch must reproduce.
    const engine::PreferenceMap erased = OnDisk();
    expectFirstStart(erased);

    for (int launch = 0; launch < 2; ++launch) {
        SCOPED_TRACE(launch);
        Relaunch();
        ASSERT_TRUE(StepUntil([&] { return Traced("Started"); }, 600));
        EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 1);
        // Quits before the comparison, so anything saved on the way out is covered too.
        app::QuitGame(world());
        EXPECT_EQ(OnDisk(), erased) << "a relaunch changes nothing";
    }
}

}  // namespace
}  // namespace scenarios
