/*
 * Checks how the SQLite-backed store treats the file on disk: exact round trips, bad rows,
 * unusable files, locks held by others and kills in the middle of a recovery. Most tests prepare a
 * file with raw bytes, plain SQL or an earlier store, open it through PreferencesStore, and then
 * look at the values, the captured log and the path that MovedAsideTo reports. A store is closed
 * before its file is compared or damaged, since SQLite may keep recent commits in a separate
 * "-wal" log until then. The kill test forks, so its hook is set in the child only.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/SqlitePreferencesBackend.h"

namespace {

using engine::LogLevel;
using engine::PreferencesStore;
using engine::PreferenceValue;

// Picks the setter from the exact type held by the variant, so a 32-bit value never goes through
// SetLong nor a bool through SetInt.
void Set(PreferencesStore& store, const std::string& key, const PreferenceValue& value) {
    std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) store.SetInt(key, v);
            if constexpr (std::is_same_v<T, std::int64_t>) store.SetLong(key, v);
            if constexpr (std::is_same_v<T, float>) store.SetFloat(key, v);
            if constexpr (std::is_same_v<T, std::string>) store.SetString(key, v);
            if constexpr (std::is_same_v<T, bool>) store.SetBool(key, v);
        },
        value);
}

// Reads back through the typed getter of the value's own type; floats compare by bits (-0, denormals).
testing::AssertionResult ReadsBack(const PreferencesStore& store, const std::string& key, const PreferenceValue& value) {
    // The type is checked first because a getter returns its default for a missing or differently
    // typed key, and that default could equal the expected value, such as false or 0.
    if (store.TypeOfKey(key) != engine::TypeOf(value)) return testing::AssertionFailure() << "type of " << key;
    const bool same = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) return store.GetInt(key) == v;
            if constexpr (std::is_same_v<T, std::int64_t>) return store.GetLong(key) == v;
            if constexpr (std::is_same_v<T, float>) {
                // With == a stored -0.0f that came back as 0.0f would pass; their bits differ in
                // the sign.
                return std::bit_cast<std::uint32_t>(store.GetFloat(key)) == std::bit_cast<std::uint32_t>(v);
            }
            if constexpr (std::is_same_v<T, std::string>) return store.GetString(key) == v;
            if constexpr (std::is_same_v<T, bool>) return store.GetBool(key) == v;
        },
        value);
    return same ? testing::AssertionSuccess() : testing::AssertionFailure() << "value of " << key;
}

// Runs SQL on a connection of its own, past the store's checks, and closes it before returning so
// that no lock is left for the next opening. The ASSERT leaves only this function, not the calling
// test. The error text stays null on success, and sqlite3_free accepts null.
void Exec(const std::filesystem::path& file, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

TEST(SqliteFile, EveryTypeRoundTripsThroughAReopenedFile) {
    TempFolder folder;
    // Neither folder exists yet, so opening the store has to create both.
    const auto file = folder / "nested" / "folders" / "prefs.sqlite";
    // The limits and odd values sit where a conversion would lose something. The string with a NUL
    // is built with its length of 3, as it would otherwise end after "a". The SQL-like string and
    // the quoted key must be stored as plain data, and the empty string is a valid key.
    const std::vector<std::pair<std::string, PreferenceValue>> cases = {
        {"int.min", std::numeric_limits<std::int32_t>::min()},
        {"int.max", std::numeric_limits<std::int32_t>::max()},
        {"long.min", std::numeric_limits<std::int64_t>::min()},
        {"long.max", std::numeric_limits<std::int64_t>::max()},
        {"float.tenth", 0.1f},
        {"float.negzero", -0.0f},
        {"float.denorm", std::numeric_limits<float>::denorm_min()},
        {"float.max", FLT_MAX},
        {"float.inf", -std::numeric_limits<float>::infinity()},
        {"float.whole", 3.0f},  // must not come back as an int
        {"string.empty", std::string()},
        {"string.nul", std::string("a\0b", 3)},
        {"string.utf8", std::string("Mönling \xe2\x9c\x93")},
        {"string.sql", std::string("x'); DROP TABLE prefs; --")},
        {"bool.true", true},
        {"bool.false", false},
        {"", std::int32_t{1}},
        {"key with 'quote' \"and\" spaces", std::int64_t{42}},
    };
    {
        // The block closes this store before the next one opens, so the values read below come
        // from the file and not from a buffer.
        auto store = PreferencesStore::OpenFile(file);
        for (const auto& [key, value] : cases) Set(*store, key, value);
        ASSERT_TRUE(store->Save());
    }
    engine::ScopedLogCapture log;
    auto reopened = PreferencesStore::OpenFile(file);
    for (const auto& [key, value] : cases) EXPECT_TRUE(ReadsBack(*reopened, key, value));
    EXPECT_EQ(log->Entries().size(), 0u);
}

TEST(SqliteFile, RowsThatDoNotFitTheirTypeAreSkippedWithAWarning) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    {
        auto store = PreferencesStore::OpenFile(file);
        store->SetInt("good", 1);
        ASSERT_TRUE(store->Save());
    }
    // Each row breaks its declared type in another way: text for an int, 2^40 for 32 bits, 2 for a
    // bool, 1e300 where a float ends near 3.4e38, and a blob for a string. The store made the
    // table above, so the file itself is in order.
    Exec(file,
         "INSERT INTO prefs VALUES ('text-int', 'int', 'seven'), ('wide-int', 'int', 1099511627776),"
         "('two-bool', 'bool', 2), ('huge-float', 'float', 1e300), ('blob-string', 'string', x'00ff')");
    engine::ScopedLogCapture log;
    auto store = PreferencesStore::OpenFile(file);
    EXPECT_EQ(store->GetInt("good"), 1);
    for (const char* key : {"text-int", "wide-int", "two-bool", "huge-float", "blob-string"}) {
        EXPECT_FALSE(store->HasKey(key)) << key;
        EXPECT_TRUE(log->Contains(LogLevel::Warning, std::string("'") + key + "'")) << key;
    }
    // Bad rows alone do not condemn the file: it stays in place and the good row is still served.
    EXPECT_TRUE(static_cast<engine::SqlitePreferencesBackend&>(store->Backend()).MovedAsideTo().empty());
}

// The same count and seed give the same bytes again, so a test can rebuild the expected content
// instead of keeping a copy.
std::string RandomBytes(std::size_t count, unsigned seed) {
    std::mt19937 rng(seed);
    std::string bytes(count, '\0');
    for (char& c : bytes) c = static_cast<char>(rng());
    return bytes;
}

// Builds a file that is not a usable preferences store.
struct UnreadableCase {
    const char* name;
    std::function<void(const std::filesystem::path&)> make;
};

// The cases fail at different depths: some are no database at all, some are valid databases with
// other tables, columns or a newer version, and the last is a real store with broken content.
const UnreadableCase UnreadableCases[] = {
    {"random bytes", [](const auto& f) { WriteBytes(f, RandomBytes(8192, 7)); }},
    {"short text", [](const auto& f) { WriteBytes(f, "hello"); }},
    {"foreign database", [](const auto& f) { Exec(f, "CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('a', 1)"); }},
    {"our id, other columns",
     [](const auto& f) { Exec(f, "PRAGMA application_id = 1297240134; PRAGMA user_version = 1; CREATE TABLE prefs (k, v)"); }},
    {"our columns without the key",
     [](const auto& f) {
         // The id, version and column names match here, but without a unique key the table would
         // accept two rows for one preference.
         Exec(f, "PRAGMA application_id = 1297240134; PRAGMA user_version = 1;"
                 "CREATE TABLE prefs (key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL)");
     }},
    {"newer schema",
     [](const auto& f) {
         { PreferencesStore::OpenFile(f)->SetInt("x", 1); }
         // The store above lives in its own block, so it is closed before this connection changes
         // the version.
         Exec(f, "PRAGMA user_version = 2");
     }},
    {"damaged pages",
     [](const auto& f) {
         {
             auto store = PreferencesStore::OpenFile(f);
             // 200 values of 100 characters are 20,000 bytes, which takes the file past the 12,288
             // checked below.
             for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             ASSERT_TRUE(store->Save());
         }  // closing checkpoints the log into the file
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
         // Only bytes 4096 to 8191 are replaced. The SQLite header at the start of the file stays
         // valid, so the damage shows only when the content behind it is read.
         bytes.replace(4096, 4096, RandomBytes(4096, 11));
         WriteBytes(f, bytes);
     }},
};

TEST(SqliteFile, UnreadableFileIsMovedAsideAndANewStoreStarts) {
    for (const UnreadableCase& c : UnreadableCases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const auto file = folder / "prefs.sqlite";
        c.make(file);
        // Taken before the store opens the file, so the comparison below also catches a write made
        // to it before the move.
        const std::string original = ReadBytes(file);

        std::filesystem::path aside;
        {
            engine::ScopedLogCapture log;
            auto store = PreferencesStore::OpenFile(file);
            aside = static_cast<engine::SqlitePreferencesBackend&>(store->Backend()).MovedAsideTo();
            EXPECT_TRUE(log->Contains(LogLevel::Warning, file.string())) << "the warning names the file";
            EXPECT_FALSE(aside.empty());
            // The "newer schema" case sets "x" to 1; the new store must not show it.
            EXPECT_EQ(store->GetInt("x", -1), -1);
            store->SetInt("fresh", 1);
            EXPECT_TRUE(store->Save());
        }
        EXPECT_EQ(ReadBytes(aside), original);
        engine::ScopedLogCapture log;
        EXPECT_EQ(PreferencesStore::OpenFile(file)->GetInt("fresh"), 1);
        // The replacement is an ordinary store, so opening it again must not start another
        // recovery.
        EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    }
}

TEST(SqliteFile, RepeatedRecoveriesKeepEveryMovedFileAndItsLog) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    std::vector<std::filesystem::path> moved;
    engine::ScopedLogCapture log;
    // Each round damages the same path with different bytes, and the store closes at the end of
    // the round. The contents are compared only after all three, so a later recovery that reused
    // an earlier name would be noticed.
    for (unsigned round = 0; round < 3; ++round) {
        WriteBytes(file, RandomBytes(1000, round));
        WriteBytes(folder / "prefs.sqlite-wal", "log " + std::to_string(round));
        auto store = PreferencesStore::OpenFile(file);
        moved.push_back(static_cast<engine::SqlitePreferencesBackend&>(store->Backend()).MovedAsideTo());
    }
    for (unsigned round = 0; round < 3; ++round) {
        EXPECT_EQ(ReadBytes(moved[round]), RandomBytes(1000, round));
        // SQLite finds a log by the database name plus "-wal", so the log has to follow its
        // database to the new name.
        EXPECT_EQ(ReadBytes(moved[round].string() + "-wal"), "log " + std::to_string(round));
    }
}

TEST(SqliteFile, ATableOfAnotherShapeIsMovedAsideAndItsReadableRowsCarriedOver) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    // This file is sound SQLite with the wrong table shape, so its rows can still be read. Two fit
    // their types and are carried over; 'four' is no int and is dropped.
    Exec(file,
         "PRAGMA application_id = 1297240134; PRAGMA user_version = 1;"
         "CREATE TABLE prefs (key TEXT NOT NULL, type TEXT NOT NULL, value NOT NULL);"
         "INSERT INTO prefs VALUES ('CurrencyAmount', 'float', 550.0), ('PlayerLevel', 'int', 4),"
         "('broken', 'int', 'four')");
    std::filesystem::path aside;
    {
        engine::ScopedLogCapture log;
        auto store = PreferencesStore::OpenFile(file);
        aside = static_cast<engine::SqlitePreferencesBackend&>(store->Backend()).MovedAsideTo();
        EXPECT_FALSE(aside.empty());
        EXPECT_TRUE(log->Contains(LogLevel::Warning, "another shape"));
        EXPECT_EQ(store->GetFloat("CurrencyAmount"), 550.0f);
        EXPECT_EQ(store->GetInt("PlayerLevel"), 4);
        EXPECT_FALSE(store->HasKey("broken"));
        store->SetInt("PlayerLevel", 5);
        EXPECT_TRUE(store->Save());
    }
    engine::ScopedLogCapture log;
    auto reopened = PreferencesStore::OpenFile(file);
    // The test never set this key itself, so finding it here shows that carried rows are written
    // to the new file and not just held in memory.
    EXPECT_EQ(reopened->GetFloat("CurrencyAmount"), 550.0f);
    EXPECT_EQ(reopened->GetInt("PlayerLevel"), 5);
    EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    EXPECT_TRUE(std::filesystem::exists(aside));
}

// Another program holds the file's exclusive lock while the game starts.
TEST(SqliteFile, AFileLockedAtStartIsReadAndThenOpenedByALaterSave) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    {
        auto store = PreferencesStore::OpenFile(file);
        store->SetFloat("CurrencyAmount", 50);
        store->SetInt("PlayerLevel", 3);
        ASSERT_TRUE(store->Save());
    }
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // In WAL mode BEGIN EXCLUSIVE alone would still let other connections read; the exclusive
    // locking mode shuts them out as well.
    ASSERT_EQ(sqlite3_exec(other, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE;", nullptr, nullptr, nullptr),
              SQLITE_OK);

    engine::ScopedLogCapture log;
    PreferencesStore store(std::make_unique<engine::SqlitePreferencesBackend>(file, 20));
    // The backend is not ready for saving, and yet the saved values are there: reading and opening
    // for writes succeed or fail separately.
    EXPECT_FALSE(store.Backend().IsReady());
    EXPECT_EQ(store.GetFloat("CurrencyAmount"), 50.0f) << "what could be read is played on";
    EXPECT_EQ(store.GetInt("PlayerLevel"), 3);
    store.SetFloat("CurrencyAmount", 550);
    for (int pass = 0; pass < 3; ++pass) EXPECT_FALSE(store.Save());
    // The capture began before the store was made, so this single error covers the failed opening
    // as well as the three failed saves.
    EXPECT_EQ(log->Count(LogLevel::Error), 1) << "one line for the whole run of failures";
    EXPECT_TRUE(store.HasUnsavedChanges());

    sqlite3_exec(other, "COMMIT", nullptr, nullptr, nullptr);
    // Under exclusive locking mode the commit alone does not give up the file lock; closing the
    // connection does.
    sqlite3_close(other);
    // This save first opens the file and then commits. The record in it is the one read at start,
    // so 550 replaces 50 in place and nothing is moved aside.
    EXPECT_TRUE(store.Save());
    EXPECT_FALSE(store.HasUnsavedChanges());
    EXPECT_TRUE(static_cast<engine::SqlitePreferencesBackend&>(store.Backend()).MovedAsideTo().empty());
    auto reopened = PreferencesStore::OpenFile(file);
    EXPECT_EQ(reopened->GetFloat("CurrencyAmount"), 550.0f);
    EXPECT_EQ(reopened->GetInt("PlayerLevel"), 3);
}

// Nothing could be read at start, and by the time the file opens it holds a record the game never
// played on: that record is kept aside, not written over.
TEST(SqliteFile, ARecordFoundOnlyWhenTheFileOpensLateIsKeptAside) {
    TempFolder folder;
    const auto blocker = folder / "data";
    WriteBytes(blocker, "a file where the folder should be");
    const auto file = blocker / "prefs.sqlite";
    engine::ScopedLogCapture log;
    PreferencesStore store(std::make_unique<engine::SqlitePreferencesBackend>(file, 20));
    EXPECT_FALSE(store.Backend().IsReady());
    store.SetFloat("CurrencyAmount", 75);
    EXPECT_FALSE(store.Save());

    // With the blocker gone the path is usable, and another store gets there first with 900. The
    // first store still holds its unsaved 75 and has never seen that record.
    std::filesystem::remove(blocker);
    {
        auto other = PreferencesStore::OpenFile(file);
        other->SetFloat("CurrencyAmount", 900);
        ASSERT_TRUE(other->Save());
    }
    EXPECT_TRUE(store.Save());
    const auto aside = static_cast<engine::SqlitePreferencesBackend&>(store.Backend()).MovedAsideTo();
    ASSERT_FALSE(aside.empty());
    EXPECT_TRUE(log->Contains(LogLevel::Warning, aside.string()));
    EXPECT_EQ(PreferencesStore::OpenFile(file)->GetFloat("CurrencyAmount"), 75.0f);
    // The moved file is a complete store by itself: opened under its new name, it still gives the
    // 900.
    EXPECT_EQ(PreferencesStore::OpenFile(aside)->GetFloat("CurrencyAmount"), 900.0f);
}

// Both stay 0 in the parent, because the hook is installed and these are changed only in the
// forked child, which has its own copy. So every child starts counting from 0, and its first move
// is number 1.
int g_killAtMove = 0;
int g_moves = 0;
void KillAtMove(const std::filesystem::path&) {
    // SIGKILL cannot be caught, so no destructor or other cleanup runs, as when the process dies
    // suddenly.
    if (++g_moves == g_killAtMove) raise(SIGKILL);
}

// Every moved-aside database in the folder, with its log's text ("" when it has none).
std::vector<std::pair<std::string, std::string>> MovedPairs(const TempFolder& folder) {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // Skips the companion files so that each database gives one pair. A log whose database is
        // not beside it is not listed by itself.
        if (name.find(".unreadable-") == std::string::npos || name.ends_with("-wal") || name.ends_with("-shm")) continue;
        const auto log = entry.path().string() + "-wal";
        pairs.emplace_back(ReadBytes(entry.path()), std::filesystem::exists(log) ? ReadBytes(log) : "");
    }
    return pairs;
}

TEST(SqliteFile, AKillWhileAFileIsMovedAsideKeepsItWithItsLog) {
    // Moves: the log, then the database.
    for (int killAt = 1; killAt <= 2; ++killAt) {
        SCOPED_TRACE(killAt);
        TempFolder folder;
        const auto file = folder / "prefs.sqlite";
        const std::string damaged = RandomBytes(1000, 5);
        WriteBytes(file, damaged);
        WriteBytes(folder / "prefs.sqlite-wal", "the log");
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            g_killAtMove = killAt;
            engine::SqlitePreferencesBackend::AfterMoveStepForTests = KillAtMove;
            engine::ScopedLogCapture quiet;
            PreferencesStore::OpenFile(file);
            // Reached only if the kill never came; the status is then a normal exit and the check
            // below fails.
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "killed at move " << killAt;

        {
            engine::ScopedLogCapture log;
            // The hook is not set in this process, so this opening runs to the end and has to deal
            // with whatever the killed one left.
            auto store = PreferencesStore::OpenFile(file);
            store->SetInt("fresh", 1);
            EXPECT_TRUE(store->Save());
        }
        const auto pairs = MovedPairs(folder);
        // One pair means the second opening neither lost the database nor made another copy. Had
        // it given the database a name other than the one its log already had, the log text below
        // would be empty.
        ASSERT_EQ(pairs.size(), 1u);
        EXPECT_EQ(pairs[0].first, damaged);
        EXPECT_EQ(pairs[0].second, "the log");
    }
}

}  // namespace
