/*
 * Tests the player stats from their defaults down to the SQLite file. PlayerStats::Initialize
 * fills the static PlayerData::Stats from the current preferences store, the setters bound values
 * and mark stats dirty, and the save loop, a pause or a quit commits them. StatsTest watches this
 * over a counting backend in memory, while the StatsOnDisk tests use real files. Stats, coroutines
 * and the current store are process-wide, so each test resets them before Initialize, and the save
 * loop advances only when a world is stepped.
 */
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <unistd.h>

#include <functional>

#include <cmath>
#include <filesystem>
#include <limits>

#include "engine/core/World.h"
#include "engine/prefs/MemoryPreferencesBackend.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/prefs/SqlitePreferencesBackend.h"
#include "game/core/CoroutineController.h"
#include "game/stats/PlayerData.h"
#include "game/stats/PlayerStats.h"

namespace {

using Game::Scripts::Models::PlayerData;
using Game::Scripts::Models::StatKeys;
using Plugins::QorvStats::PlayerStats;
using Plugins::QorvStats::StatDictionary;
using namespace Qorvath::Plugins::QorvStats::Models;

// Counts commits so the save cadence can be checked.
class CountingBackend : public engine::PreferencesBackend {
public:
    // Counts attempts, including those that fail.
    int commits = 0;
    // Counts single values, and only from commits that weren't told to fail.
    int writes = 0;
    bool failing = false;  // commits fail (a locked file, a full disk) while set
    engine::PreferenceMap LoadAll() override { return _inner.LoadAll(); }
    bool Commit(const engine::PreferencesChanges& changes) override {
        ++commits;
        // Returns before the inner backend is touched, so Stored() still shows the last successful
        // state.
        if (failing) return false;
        writes += static_cast<int>(changes.writes.size());
        return _inner.Commit(changes);
    }
    std::string Describe() const override { return "counting"; }
    // Shows what was really committed, as opposed to what the store holds in memory.
    const engine::PreferenceMap& Stored() const { return _inner.Stored(); }

private:
    engine::MemoryPreferencesBackend _inner;
};

class StatsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Ends a save loop left by an earlier test, which could otherwise commit into this test's
        // backend and spoil the counts.
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
        auto backend = std::make_unique<CountingBackend>();
        // Taken before the move, because ownership passes to the store. The pointer is good until
        // _scope is reset.
        _backend = backend.get();
        // Makes the new store the one PreferencesStore::Instance returns, which is how the stats
        // reach the counting backend.
        _scope = std::make_unique<engine::ScopedPreferencesStore>(std::make_unique<engine::PreferencesStore>(std::move(backend)));
        _store = &engine::PreferencesStore::Instance();
    }
    void TearDown() override {
        _scope.reset();
        PlayerData::ResetForTests();
        KestrumCoroutine::CoroutineController::Reset();
    }
    engine::World world;
    CountingBackend* _backend = nullptr;
    std::unique_ptr<engine::ScopedPreferencesStore> _scope;
    engine::PreferencesStore* _store = nullptr;
};

TEST_F(StatsTest, FirstStartWritesEveryDefaultAndNothingIsDirty) {
    PlayerStats::Initialize(PlayerData::Stats);
    EXPECT_EQ(_backend->commits, 1);
    // All the defaults go out in a single commit. This number has to be adjusted when a stat with
    // a default is added or removed.
    EXPECT_EQ(_backend->writes, 20);
    for (const auto& [key, stat] : PlayerData::Stats) {
        EXPECT_TRUE(_store->HasKey(key)) << key;
        EXPECT_FALSE(stat->IsDirty()) << key;
    }
    auto& p = PlayerData::Instance();
    EXPECT_EQ(p.HighScore(), 230.0f);
    EXPECT_EQ(p.LeaderboardLeagueIndex(), -1);
    EXPECT_TRUE(p.FirstLevelCompleted());
    EXPECT_TRUE(PlayerStats::Get<bool>(StatKeys::Vibration));
    EXPECT_TRUE(p.SoundEnabled());
    EXPECT_EQ(p.PlayerLevel(), 1);
    EXPECT_EQ(p.CapturedFinalMonsterLevel(), 1);
    EXPECT_EQ(p.CurrencyAmount(), 0.0f);
    world.Step(2);  // the first loop pass finds nothing to write
    EXPECT_EQ(_backend->commits, 1);
}

TEST_F(StatsTest, SaveCadenceRunsInRealTimeAtTimeScaleZero) {
    PlayerStats::Initialize(PlayerData::Stats);
    // With game time frozen, only a loop that waits in real time can still reach its next pass.
    world.GetTime().SetTimeScale(0);
    PlayerData::Instance().SetGemAmount(5);
    world.Step();  // the loop's first pass runs one frame after start-up
    world.Step();
    // Commit 1 came from Initialize, commit 2 from the loop's first pass.
    EXPECT_EQ(_backend->commits, 2);
    PlayerData::Instance().SetGemAmount(6);
    // Brackets the 15-second interval: after 14 seconds nothing has been written, and 2 more
    // seconds carry the loop past its next pass.
    world.Step(60 * 14);
    EXPECT_EQ(_backend->commits, 2);
    world.Step(60 * 2);
    EXPECT_EQ(_backend->commits, 3);
    EXPECT_EQ(_store->GetInt(StatKeys::GemAmount, 0), 6);
}

TEST_F(StatsTest, BoundsChangeDetectionAndDirtyRaising) {
    PlayerStats::Initialize(PlayerData::Stats);
    auto& p = PlayerData::Instance();
    int changed = 0;
    auto token = PlayerData::Stats.At(StatKeys::PlayerLevel)->Changed.Subscribe([&] { ++changed; });
    p.SetPlayerLevel(0);  // below Min: clamped to 1, which is no change
    EXPECT_EQ(changed, 0);
    p.SetPlayerLevel(3);
    p.SetPlayerLevel(3);
    EXPECT_EQ(changed, 1);
    // Below the minimum of 230, so the value is clamped back to what it already was.
    p.SetHighScore(100);
    EXPECT_EQ(p.HighScore(), 230.0f);

    auto currency = PlayerData::Stats.At(StatKeys::CurrencyAmount);
    int currencyChanged = 0;
    auto t2 = currency->Changed.Subscribe([&] { ++currencyChanged; });
    p.SetCurrencyAmount(0.0f);
    EXPECT_EQ(currencyChanged, 0);
    p.SetCurrencyAmount(100);
    // Currency amounts lose their sign: paying -30 takes 30 away (100 to 70) and earning -30 adds
    // 30 (70 to 100). Gems behave differently, as the next test shows.
    p.PayCurrency(-30);
    EXPECT_EQ(p.CurrencyAmount(), 70.0f);
    p.EarnCurrency(-30);
    EXPECT_EQ(p.CurrencyAmount(), 100.0f);
    // Paying more than there is stops at 0 and still succeeds.
    p.PayCurrency(1000);
    EXPECT_EQ(p.CurrencyAmount(), 0.0f);
    EXPECT_TRUE(currency->IsDirty());
    PlayerStats::SaveDirtyStats();
    EXPECT_FALSE(currency->IsDirty());
    // The four are 100, 70, 100 and 0. The earlier set to 0 changed nothing and isn't among them.
    EXPECT_EQ(currencyChanged, 4);  // clearing the flag raised nothing
}

TEST_F(StatsTest, GemArithmeticNearTheLimits) {
    PlayerStats::Initialize(PlayerData::Stats);
    auto& p = PlayerData::Instance();
    p.SetGemAmount(10);
    // Gems keep the sign: 10 - (-5) gives 15, and earning -50 from there would give -35, which is
    // clamped to 0.
    p.PayGem(-5);
    EXPECT_EQ(p.GemAmount(), 15);
    p.EarnGem(-50);
    EXPECT_EQ(p.GemAmount(), 0);
    p.SetGemAmount(std::numeric_limits<int>::max() - 1);
    // The plain int sum would overflow here, so the result has to stop at the maximum.
    p.EarnGem(100);
    EXPECT_EQ(p.GemAmount(), std::numeric_limits<int>::max());
    // The lowest int has no positive counterpart, so negating it in int would overflow. Paying it
    // must still end at the maximum.
    p.PayGem(std::numeric_limits<int>::min());
    EXPECT_EQ(p.GemAmount(), std::numeric_limits<int>::max());
}

TEST_F(StatsTest, ErrorsReachTheCaller) {
    // Has to come before Initialize, since the error depends on the stats not being loaded yet.
    EXPECT_THROW(PlayerStats::Get<int>(StatKeys::GemAmount), Plugins::QorvStats::StatStoreNotInitializedError);
    PlayerStats::Initialize(PlayerData::Stats);
    EXPECT_THROW(PlayerStats::Get<int>("Nope"), std::out_of_range);
    // The gem stat holds an int, and reading it as another type throws where a conversion might be
    // expected.
    EXPECT_THROW(PlayerStats::Get<float>(StatKeys::GemAmount), InvalidCastError);
    // A getter may exist for a key that has no stat in the dictionary. It then throws just like an
    // unknown name.
    EXPECT_THROW(PlayerData::Instance().SelectedLanguageIndex(), std::out_of_range);
    EXPECT_TRUE(PlayerStats::HasStat(StatKeys::HighScore));
    EXPECT_FALSE(PlayerStats::HasStat(StatKeys::DeviceLanguageTaken));
    EXPECT_EQ(PlayerStats::GetMin<float>(StatKeys::HighScore), 230.0f);
    // A bool stat has no bounds to report.
    EXPECT_THROW(PlayerStats::GetMin<bool>(StatKeys::Vibration), CustomStatException);
}

TEST_F(StatsTest, StoredValuesLoadUnclampedButNotFiniteFloatsFallBack) {
    engine::ScopedLogCapture log;
    // Below the minimum of 1, yet it is loaded as it stands. Bounds apply when a value is set, not
    // when it is read from the store.
    _store->SetInt(StatKeys::PlayerLevel, -4);
    // NaN and infinity are replaced by the stat's default, 0 for currency and 230 for the high
    // score, and a warning names the key.
    _store->SetFloat(StatKeys::CurrencyAmount, std::numeric_limits<float>::quiet_NaN());
    _store->SetFloat(StatKeys::HighScore, std::numeric_limits<float>::infinity());
    _store->Save();
    PlayerStats::Initialize(PlayerData::Stats);
    EXPECT_EQ(PlayerData::Instance().PlayerLevel(), -4);
    EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), 0.0f);
    EXPECT_EQ(PlayerData::Instance().HighScore(), 230.0f);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "CurrencyAmount"));
}

TEST_F(StatsTest, PauseAndQuitSaveDirtyStats) {
    PlayerStats::Initialize(PlayerData::Stats);
    PlayerData::Instance().SetPlayerTier(2);
    // False means resuming, which writes nothing: the count stays at the one commit from
    // Initialize although the tier is dirty.
    PlayerStats::OnPauseStateChanged(false);
    EXPECT_EQ(_backend->commits, 1);
    PlayerStats::OnPauseStateChanged(true);
    EXPECT_EQ(_backend->commits, 2);
    PlayerData::Instance().SetPlayerTier(1);
    PlayerStats::OnAppQuit();
    EXPECT_EQ(_backend->commits, 3);
    EXPECT_EQ(_store->GetInt(StatKeys::PlayerTier, -1), 1);
}

TEST_F(StatsTest, TutorialRecordIsCachedAndDamagedTextStartsAfresh) {
    engine::ScopedLogCapture log;
    _store->SetString(StatKeys::TutorialSaveData, "{not json");
    _store->Save();
    PlayerStats::Initialize(PlayerData::Stats);
    auto& record = PlayerData::Instance().TutorialSaveData();
    EXPECT_TRUE(record.Sequences.empty());
    // The text is parsed once. Later calls must return the same object, or edits made through an
    // earlier reference would be lost.
    EXPECT_EQ(&PlayerData::Instance().TutorialSaveData(), &record);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "TutorialSaveData"));
    using Tavrin::Tutorial::StepSystem::Data::TutorialSequenceType;
    record.Sequences.push_back({TutorialSequenceType::MoveWithJoystickSequence, true, 0});
    record.Sequences.push_back({static_cast<TutorialSequenceType>(7), false, 2});  // unknown ids are kept
    // Changes to the record live in the object only, and this call turns them into the stat's
    // text.
    PlayerData::Instance().SaveTutorialSaveData();
    EXPECT_EQ(PlayerStats::Get<std::string>(StatKeys::TutorialSaveData),
              R"({"Sequences":[{"Id":1,"IsCompleted":true,"ActiveStepIndex":0},{"Id":7,"IsCompleted":false,"ActiveStepIndex":2}]})");
}

TEST_F(StatsTest, AFailedCommitIsRetriedByTheNextPassPauseAndQuit) {
    PlayerStats::Initialize(PlayerData::Stats);
    // Otherwise the first pass could do the retry and hide whether the later ones work.
    world.Step(2);  // past the loop's first pass
    struct Retry {
        const char* name;
        std::function<void()> run;
    };
    const Retry retries[] = {
        {"the 15-second pass", [&] { world.Step(60 * 16); }},
        {"pause", [] { PlayerStats::OnPauseStateChanged(true); }},
        {"quit", [] { PlayerStats::OnAppQuit(); }},
    };
    float coins = 0;
    for (const Retry& r : retries) {
        SCOPED_TRACE(r.name);
        _backend->failing = true;
        // Runs through 500, 1000 and 1500, because the stats aren't reset between the three ways
        // of saving.
        coins += 500;
        PlayerData::Instance().EarnCurrency(500);
        PlayerStats::SaveDirtyStats();
        // The failed values stay pending in the store. The retry has to send them although no stat
        // changes in between.
        EXPECT_TRUE(_store->HasUnsavedChanges());
        _backend->failing = false;
        r.run();
        EXPECT_FALSE(_store->HasUnsavedChanges());
        // Read from the backend, since the store's own copy would show the coins even if the
        // commit had failed again.
        const auto stored = _backend->Stored().find(StatKeys::CurrencyAmount);
        ASSERT_NE(stored, _backend->Stored().end());
        EXPECT_EQ(std::get<float>(stored->second), coins);
    }
}

TEST_F(StatsTest, NotFiniteNumbersAreRefusedWhereTheyAreSet) {
    PlayerStats::Initialize(PlayerData::Stats);
    auto& p = PlayerData::Instance();
    p.SetCurrencyAmount(70);
    // Clears the dirty flag left by setting 70, so the check in the loop shows whether a refused
    // number sets it.
    PlayerStats::SaveDirtyStats();
    const auto currency = PlayerData::Stats.At(StatKeys::CurrencyAmount);
    for (float bad : {std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity(),
                      -std::numeric_limits<float>::infinity()}) {
        SCOPED_TRACE(bad);
        // A fresh capture in each round, so each of the three numbers has to cause its own
        // warning.
        engine::ScopedLogCapture log;
        p.EarnCurrency(bad);
        p.SetHighScore(bad);
        EXPECT_EQ(p.CurrencyAmount(), 70.0f);
        EXPECT_EQ(p.HighScore(), 230.0f);
        EXPECT_FALSE(currency->IsDirty());
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, StatKeys::CurrencyAmount));
    }
    FloatStat stat(0, 100, 5);  // the stat itself refuses too
    engine::ScopedLogCapture quiet;
    EXPECT_FALSE(stat.Set<float>(std::numeric_limits<float>::quiet_NaN()));
    EXPECT_EQ(stat.Current, 5.0f);
}

TEST_F(StatsTest, StoredNumbersOfAnotherTypeLoadConvertedAndOtherRowsGiveTheDefault) {
    // The store function writes a row of another type than the stat's, loaded checks the value
    // after the start, and warns tells whether a warning with the key is expected.
    struct Case {
        const char* key;
        std::function<void(engine::PreferencesStore&)> store;
        std::function<bool()> loaded;
        bool warns;
    };
    auto& p = PlayerData::Instance();
    // Numbers are converted when they fit, so an int 300 becomes 300.0 and 2.5 becomes 2. Values
    // outside the int range (2 to the power of 40, 1e20) give the default with a warning. So do
    // rows of another kind: the text "7" isn't parsed and leaves 1, and an int 0 doesn't switch
    // the sound off.
    const Case cases[] = {
        {StatKeys::HighScore, [](auto& s) { s.SetInt(StatKeys::HighScore, 300); }, [&] { return p.HighScore() == 300.0f; }, false},
        {StatKeys::CurrencyAmount, [](auto& s) { s.SetLong(StatKeys::CurrencyAmount, 1234); },
         [&] { return p.CurrencyAmount() == 1234.0f; }, false},
        {StatKeys::GemAmount, [](auto& s) { s.SetFloat(StatKeys::GemAmount, 42.0f); }, [&] { return p.GemAmount() == 42; }, false},
        {StatKeys::PlayerLevel, [](auto& s) { s.SetFloat(StatKeys::PlayerLevel, 2.5f); },
         [&] { return p.PlayerLevel() == 2; }, false},  // to nearest, ties to even
        {StatKeys::LeaderboardScore, [](auto& s) { s.SetLong(StatKeys::LeaderboardScore, std::int64_t{1} << 40); },
         [&] { return p.LeaderboardScore() == 0; }, true},
        {StatKeys::PlayerTier, [](auto& s) { s.SetFloat(StatKeys::PlayerTier, 1e20f); }, [&] { return p.PlayerTier() == 0; }, true},
        {StatKeys::IncomeUpgradeLevel, [](auto& s) { s.SetString(StatKeys::IncomeUpgradeLevel, "7"); },
         [&] { return p.IncomeUpgradeLevel() == 1; }, true},
        {StatKeys::AttackSpeedUpgradeLevel, [](auto& s) { s.SetBool(StatKeys::AttackSpeedUpgradeLevel, true); },
         [&] { return p.AttackSpeedUpgradeLevel() == 1; }, true},
        {StatKeys::SoundEnabled, [](auto& s) { s.SetInt(StatKeys::SoundEnabled, 0); }, [&] { return p.SoundEnabled(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        // The order is fixed: clear the statics and the old rows, write the test row, then
        // Initialize, which is the moment the stats read the store.
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
        _store->DeleteAll();
        c.store(*_store);
        _store->Save();
        engine::ScopedLogCapture log;
        PlayerStats::Initialize(PlayerData::Stats);
        EXPECT_TRUE(c.loaded());
        // Compares both ways, so a needless warning on a good conversion fails as well.
        EXPECT_EQ(log->Contains(engine::LogLevel::Warning, c.key), c.warns);
    }
}

// A second start through the SQLite file loads what the first one saved.
TEST(StatsOnDisk, SecondStartLoadsWhatTheFirstSaved) {
    // The process id keeps test processes that run side by side out of each other's folder.
    // Leftovers under the same name are removed first.
    const auto dir = std::filesystem::temp_directory_path() / ("monling-stats-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    // Each run has its own world and store and resets the statics, so the second run can get the
    // values only from the file.
    for (int run = 0; run < 2; ++run) {
        KestrumCoroutine::CoroutineController::Reset();
        PlayerData::ResetForTests();
        engine::World world;
        engine::ScopedPreferencesStore scope(engine::PreferencesStore::OpenFile(dir / "prefs.sqlite"));
        PlayerStats::Initialize(PlayerData::Stats);
        if (run == 0) {
            PlayerData::Instance().EarnCurrency(50);
            PlayerData::Instance().SetPlayerLevel(4);
            // No quit is simulated here: two frames are enough for the loop's first pass to save.
            world.Step(2);
        } else {
            EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), 50.0f);
            EXPECT_EQ(PlayerData::Instance().PlayerLevel(), 4);
        }
    }
    PlayerData::ResetForTests();
    KestrumCoroutine::CoroutineController::Reset();
    std::filesystem::remove_all(dir);
}

// Another connection holds the write lock while coins come in: the save fails, logs once, and
// the quit after the lock is gone commits the coins although nothing changed since.
TEST(StatsOnDisk, CoinsEarnedWhileTheFileIsLockedReachItAtQuit) {
    const auto dir = std::filesystem::temp_directory_path() / ("monling-locked-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const auto file = dir / "prefs.sqlite";
    {
        // The seeding store lives in a block of its own, so its connection is closed before the
        // test opens the file again.
        auto seed = engine::PreferencesStore::OpenFile(file);
        seed->SetFloat(StatKeys::CurrencyAmount, 50);
        ASSERT_TRUE(seed->Save());
    }
    KestrumCoroutine::CoroutineController::Reset();
    PlayerData::ResetForTests();
    {
        engine::World world;
        engine::ScopedPreferencesStore scope(
            std::make_unique<engine::PreferencesStore>(std::make_unique<engine::SqlitePreferencesBackend>(file, 20)));
        PlayerStats::Initialize(PlayerData::Stats);
        world.Step(2);

        sqlite3* other = nullptr;
        ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
        // BEGIN IMMEDIATE takes SQLite's write lock at once, without writing anything. Other
        // connections then can't commit until this transaction ends.
        ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
        engine::ScopedLogCapture log;
        PlayerData::Instance().EarnCurrency(500);
        // Takes the loop past its 15-second pass while the lock is held, so the timed save fails
        // too.
        world.Step(60 * 16);
        PlayerStats::SaveDirtyStats();
        PlayerStats::SaveDirtyStats();
        // The timed pass and both direct calls fail, but only the first failure is logged, so a
        // long lock doesn't flood the log.
        EXPECT_EQ(log->Count(engine::LogLevel::Error), 1);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "locked"));
        sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(other);

        // Stays short of the next pass: some 20 seconds have gone by and that pass is due at about
        // 30. The commit is therefore left to OnAppQuit.
        world.Step(60 * 4);
        PlayerStats::OnAppQuit();
        EXPECT_EQ(PlayerData::Instance().CurrencyAmount(), 550.0f);
    }
    // Opened anew once the block has closed the first store, so 50 + 500 can come only from the
    // file.
    EXPECT_EQ(engine::PreferencesStore::OpenFile(file)->GetFloat(StatKeys::CurrencyAmount), 550.0f);
    PlayerData::ResetForTests();
    KestrumCoroutine::CoroutineController::Reset();
    std::filesystem::remove_all(dir);
}

}  // namespace
