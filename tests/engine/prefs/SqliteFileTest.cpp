#include <gtest/gtest.h>
#include <sqlite3.h>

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
    if (store.TypeOfKey(key) != engine::TypeOf(value)) return testing::AssertionFailure() << "type of " << key;
    const bool same = std::visit(
        [&](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::int32_t>) return store.GetInt(key) == v;
            if constexpr (std::is_same_v<T, std::int64_t>) return store.GetLong(key) == v;
            if constexpr (std::is_same_v<T, float>) {
                return std::bit_cast<std::uint32_t>(store.GetFloat(key)) == std::bit_cast<std::uint32_t>(v);
            }
            if constexpr (std::is_same_v<T, std::string>) return store.GetString(key) == v;
            if constexpr (std::is_same_v<T, bool>) return store.GetBool(key) == v;
        },
        value);
    return same ? testing::AssertionSuccess() : testing::AssertionFailure() << "value of " << key;
}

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
    const auto file = folder / "nested" / "folders" / "prefs.sqlite";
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
    EXPECT_TRUE(static_cast<engine::SqlitePreferencesBackend&>(store->Backend()).MovedAsideTo().empty());
}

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

const UnreadableCase UnreadableCases[] = {
    {"random bytes", [](const auto& f) { WriteBytes(f, RandomBytes(8192, 7)); }},
    {"short text", [](const auto& f) { WriteBytes(f, "hello"); }},
    {"foreign database", [](const auto& f) { Exec(f, "CREATE TABLE scores (name, points); INSERT INTO scores VALUES ('a', 1)"); }},
    {"our id, other columns",
     [](const auto& f) { Exec(f, "PRAGMA application_id = 1297240134; PRAGMA user_version = 1; CREATE TABLE prefs (k, v)"); }},
    {"newer schema",
     [](const auto& f) {
         { PreferencesStore::OpenFile(f)->SetInt("x", 1); }
         Exec(f, "PRAGMA user_version = 2");
     }},
    {"damaged pages",
     [](const auto& f) {
         {
             auto store = PreferencesStore::OpenFile(f);
             for (int i = 0; i < 200; ++i) store->SetString("key" + std::to_string(i), std::string(100, 'v'));
             ASSERT_TRUE(store->Save());
         }  // closing checkpoints the log into the file
         std::string bytes = ReadBytes(f);
         ASSERT_GT(bytes.size(), 3 * 4096u);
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
        const std::string original = ReadBytes(file);

        std::filesystem::path aside;
        {
            engine::ScopedLogCapture log;
            auto store = PreferencesStore::OpenFile(file);
            aside = static_cast<engine::SqlitePreferencesBackend&>(store->Backend()).MovedAsideTo();
            EXPECT_TRUE(log->Contains(LogLevel::Warning, file.string())) << "the warning names the file";
            EXPECT_FALSE(aside.empty());
            EXPECT_EQ(store->GetInt("x", -1), -1);
            store->SetInt("fresh", 1);
            EXPECT_TRUE(store->Save());
        }
        EXPECT_EQ(ReadBytes(aside), original);
        engine::ScopedLogCapture log;
        EXPECT_EQ(PreferencesStore::OpenFile(file)->GetInt("fresh"), 1);
        EXPECT_EQ(log->Count(LogLevel::Warning), 0);
    }
}

TEST(SqliteFile, RepeatedRecoveriesKeepEveryMovedFileAndItsLog) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    std::vector<std::filesystem::path> moved;
    engine::ScopedLogCapture log;
    for (unsigned round = 0; round < 3; ++round) {
        WriteBytes(file, RandomBytes(1000, round));
        WriteBytes(folder / "prefs.sqlite-wal", "log " + std::to_string(round));
        auto store = PreferencesStore::OpenFile(file);
        moved.push_back(static_cast<engine::SqlitePreferencesBackend&>(store->Backend()).MovedAsideTo());
    }
    for (unsigned round = 0; round < 3; ++round) {
        EXPECT_EQ(ReadBytes(moved[round]), RandomBytes(1000, round));
        EXPECT_EQ(ReadBytes(moved[round].string() + "-wal"), "log " + std::to_string(round));
    }
}

}  // namespace
