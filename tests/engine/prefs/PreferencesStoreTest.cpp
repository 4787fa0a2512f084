/*
 * Checks what a preferences store promises its callers: changes are buffered until Save, getters
 * are strict about type, and a failed save loses nothing. The StoreSemantics tests run once on a
 * memory backend and once on an SQLite file, comparing what the store answers with what its
 * backend holds. The remaining tests each build their own store and read captured log entries to
 * see which problems were reported. The last one works on the process-wide instance, so it resets
 * that before and after.
 */
#include <gtest/gtest.h>

#include <sqlite3.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/ScopedPreferencesStore.h"
#include "engine/prefs/SqlitePreferencesBackend.h"

namespace {

using engine::LogLevel;
using engine::PreferencesStore;
using engine::PreferenceType;
using engine::PreferenceValue;

// The same store semantics must hold whatever keeps the values.
class StoreSemantics : public ::testing::TestWithParam<const char*> {
protected:
    void SetUp() override {
        store = std::string(GetParam()) == "memory" ? PreferencesStore::CreateInMemory()
                                                    : PreferencesStore::OpenFile(folder / "prefs.sqlite");
    }
    // Asks the backend directly, past the store's buffer; this is how the tests tell a committed
    // value from a pending one.
    engine::PreferenceMap Stored() { return store->Backend().LoadAll(); }

    // Declared before the store and so destroyed after it: the store is gone before the folder
    // object is.
    TempFolder folder;
    std::unique_ptr<PreferencesStore> store;
};

TEST_P(StoreSemantics, ChangesReachTheBackendOnlyOnSave) {
    store->SetInt("coins", 10);
    store->SetString("name", "Pip");
    EXPECT_EQ(store->GetInt("coins"), 10);
    EXPECT_TRUE(store->HasUnsavedChanges());
    EXPECT_TRUE(Stored().empty());

    ASSERT_TRUE(store->Save());
    EXPECT_FALSE(store->HasUnsavedChanges());
    EXPECT_EQ(Stored(), (engine::PreferenceMap{{"coins", 10}, {"name", std::string("Pip")}}));

    // A key set and deleted before one save is gone from the stored record too.
    store->SetInt("coins", 11);
    store->DeleteKey("coins");
    EXPECT_FALSE(store->HasKey("coins"));
    // The backend still has the committed 10 although the store already answers that the key is
    // gone.
    EXPECT_EQ(Stored().count("coins"), 1u);
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Stored(), (engine::PreferenceMap{{"name", std::string("Pip")}}));
}

TEST_P(StoreSemantics, DeleteAllIsBufferedAndKeepsLaterSets) {
    store->SetInt("a", 1);
    store->SetBool("b", true);
    ASSERT_TRUE(store->Save());

    store->DeleteAll();
    // Order matters here: the pending wipe must remove "a" and "b" but not "c", which was set
    // after it.
    store->SetLong("c", 5);
    EXPECT_FALSE(store->HasKey("a"));
    EXPECT_FALSE(store->HasKey("b"));
    EXPECT_EQ(store->GetLong("c"), 5);
    EXPECT_EQ(Stored().size(), 2u);  // nothing committed yet

    ASSERT_TRUE(store->Save());
    // The map compares types as well as numbers, so the 5 has to be a 64-bit value to match what
    // SetLong stored.
    EXPECT_EQ(Stored(), (engine::PreferenceMap{{"c", std::int64_t{5}}}));
}

TEST_P(StoreSemantics, SettingAnotherTypeRetypesTheKey) {
    store->SetInt("k", 3);
    ASSERT_TRUE(store->Save());
    store->SetString("k", "three");
    ASSERT_TRUE(store->Save());
    EXPECT_EQ(Stored().at("k"), PreferenceValue(std::string("three")));
    EXPECT_EQ(store->TypeOfKey("k"), PreferenceType::String);
}

INSTANTIATE_TEST_SUITE_P(Backends, StoreSemantics, ::testing::Values("memory", "sqlite"));

TEST(PreferencesStore, GetOfAnotherTypeReturnsTheDefaultAndWarns) {
    auto store = PreferencesStore::CreateInMemory();
    store->SetInt("int", 7);
    store->SetLong("long", 8);
    store->SetFloat("float", 9.5f);
    store->SetString("string", "ten");
    store->SetBool("bool", true);

    // Each getter with a default that no stored value equals.
    struct Getter {
        const char* key;  // the key of the getter's own type
        std::function<bool(const PreferencesStore&, const char*)> returnsDefault;
    };
    const Getter getters[] = {
        {"int", [](const PreferencesStore& s, const char* k) { return s.GetInt(k, -1) == -1; }},
        {"long", [](const PreferencesStore& s, const char* k) { return s.GetLong(k, -1) == -1; }},
        {"float", [](const PreferencesStore& s, const char* k) { return s.GetFloat(k, -1.0f) == -1.0f; }},
        {"string", [](const PreferencesStore& s, const char* k) { return s.GetString(k, "none") == "none"; }},
        {"bool", [](const PreferencesStore& s, const char* k) { return s.GetBool(k, false) == false; }},
    };
    for (const Getter& getter : getters) {
        // Five getters on six keys give 30 pairs. The own type returns the stored value, another
        // type returns the default with a warning, and a missing key returns the default silently.
        for (const char* key : {"int", "long", "float", "string", "bool", "missing"}) {
            // A new capture for each pair keeps a warning from an earlier pair from being counted
            // for this one.
            engine::ScopedLogCapture log;
            const bool own = std::string(key) == getter.key;
            const bool wrongType = !own && std::string(key) != "missing";
            EXPECT_EQ(getter.returnsDefault(*store, key), !own) << getter.key << " getter on " << key;
            EXPECT_EQ(log->Contains(LogLevel::Warning, std::string("'") + key + "'"), wrongType)
                << getter.key << " getter on " << key;
        }
    }
    EXPECT_EQ(store->TypeOfKey("float"), PreferenceType::Float);  // a bad get changes nothing
}

TEST(PreferencesStore, NanIsRefused) {
    auto store = PreferencesStore::CreateInMemory();
    store->SetFloat("speed", 2.0f);
    engine::ScopedLogCapture log;
    store->SetFloat("speed", std::nanf(""));
    // NaN never equals anything, so this also fails if the refused value had replaced the 2.0.
    EXPECT_EQ(store->GetFloat("speed"), 2.0f);
    EXPECT_TRUE(log->Contains(LogLevel::Warning, "'speed'"));
}

TEST(PreferencesStore, FailedSaveKeepsTheChangesForTheNextSave) {
    TempFolder folder;
    const auto file = folder / "prefs.sqlite";
    PreferencesStore store(std::make_unique<engine::SqlitePreferencesBackend>(file, 50));
    store.SetInt("level", 1);
    ASSERT_TRUE(store.Save());

    // Another connection holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &other), SQLITE_OK);
    // BEGIN IMMEDIATE takes SQLite's write lock at once, without any write, so the save below
    // cannot get it.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    store.SetInt("level", 2);
    {
        engine::ScopedLogCapture log;
        EXPECT_FALSE(store.Save());
        EXPECT_TRUE(log->Contains(LogLevel::Error, file.string()));
    }
    EXPECT_TRUE(store.HasUnsavedChanges());
    EXPECT_EQ(store.GetInt("level"), 2);

    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);
    // Nothing is set again before this save, so the 2 can only come from the changes kept after
    // the failure.
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore::OpenFile(file)->GetInt("level"), 2);
}

TEST(PreferencesStore, StoreThatCannotOpenReportsEverySave) {
    TempFolder folder;
    // A plain file stands where the path needs a folder, so the database can be neither created
    // nor opened.
    WriteBytes(folder / "blocker", "not a folder");
    engine::ScopedLogCapture log;
    auto store = PreferencesStore::OpenFile(folder / "blocker" / "prefs.sqlite");
    EXPECT_TRUE(log->Contains(LogLevel::Error, "blocker"));
    store->SetInt("coins", 3);
    EXPECT_EQ(store->GetInt("coins"), 3);  // the session still runs on the buffered values
    EXPECT_FALSE(store->Save());
    EXPECT_EQ(ReadBytes(folder / "blocker"), "not a folder");
}

TEST(PreferencesStore, InstanceDefaultsToMemoryAndScopedStoresRestoreIt) {
    // Drops any instance an earlier test left behind, so that the next call falls back to the
    // default one.
    PreferencesStore::SetInstance(nullptr);
    EXPECT_EQ(PreferencesStore::Instance().Backend().Describe(), "memory");
    PreferencesStore::Instance().SetInt("outer", 1);
    {
        engine::ScopedPreferencesStore scoped;
        EXPECT_FALSE(scoped->HasKey("outer"));
        scoped->SetInt("inner", 2);
    }
    // The instance from before the scope is back with its value, and "inner" went away with the
    // scoped store.
    EXPECT_EQ(PreferencesStore::Instance().GetInt("outer"), 1);
    EXPECT_FALSE(PreferencesStore::Instance().HasKey("inner"));
    PreferencesStore::SetInstance(nullptr);
}

}  // namespace
