/*
 * Checks which folder holds the user's saved data, and that opening the store creates it on disk.
 * Resolve is tested on plain strings; the other tests go through SetOverride, whose setting
 * outlives the call and is used by Path, Ensure and OpenUserStore. Those tests therefore end by
 * setting an empty override again.
 */
#include <gtest/gtest.h>

#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/prefs/PreferencesStore.h"
#include "engine/prefs/UserDataFolder.h"

namespace {

using engine::UserDataFolder;

TEST(UserDataFolder, ResolvesOverrideThenXdgThenHome) {
    struct Case {
        const char* overrideFolder;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/saves", "/xdg", "/home/p", "/saves"},
        {"", "/xdg", "/home/p", "/xdg/monling-run"},
        {"", "relative/xdg", "/home/p", "/home/p/.local/share/monling-run"},  // relative XDG is invalid
        {"", "", "/home/p", "/home/p/.local/share/monling-run"},
        {"", nullptr, "/home/p", "/home/p/.local/share/monling-run"},
        {"", nullptr, nullptr, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UserDataFolder::Resolve(c.overrideFolder, c.xdg, c.home), std::filesystem::path(c.expected))
            << c.overrideFolder << " | " << (c.xdg ? c.xdg : "null") << " | " << (c.home ? c.home : "null");
    }
}

TEST(UserDataFolder, UserStoreIsCreatedInTheOverrideFolderWithItsParents) {
    TempFolder folder;
    const auto saves = folder / "a" / "b" / "saves";
    UserDataFolder::SetOverride(saves);
    {
        // The inner scope drops this store before a second one reads the coins back.
        auto store = engine::PreferencesStore::OpenUserStore();
        store->SetInt("coins", 5);
        EXPECT_TRUE(store->Save());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(saves / "prefs.sqlite"));
    EXPECT_EQ(engine::PreferencesStore::OpenUserStore()->GetInt("coins"), 5);

    // A regular file stands where a parent directory is needed, so the folder cannot be created:
    // Ensure has to return an empty path and log the folder's name.
    WriteBytes(folder / "file", "x");
    UserDataFolder::SetOverride(folder / "file" / "saves");
    {
        engine::ScopedLogCapture log;
        EXPECT_TRUE(UserDataFolder::Ensure().empty());
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, (folder / "file" / "saves").string()));
    }
    UserDataFolder::SetOverride({});
}

TEST(UserDataFolder, RelativeOverrideIsFixedWhenSet) {
    UserDataFolder::SetOverride("saves");
    // The relative name is joined to the working directory, so Path is absolute.
    EXPECT_EQ(UserDataFolder::Path(), std::filesystem::current_path() / "saves");
    UserDataFolder::SetOverride({});
}

}  // namespace
