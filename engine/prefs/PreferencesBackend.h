#pragma once

#include <optional>
#include <string>

#include "engine/prefs/PreferenceValue.h"

namespace engine {

// What one Save hands to the backend: an optional wipe, then the keys written since the last save.
struct PreferencesChanges {
    bool deleteAll = false;                                   // applied before the writes
    PreferenceKeyMap<std::optional<PreferenceValue>> writes;  // nullopt deletes the key

    bool Empty() const { return !deleteAll && writes.empty(); }
    void Clear() {
        deleteAll = false;
        writes.clear();
    }
};

// Where preferences are kept between runs.
class PreferencesBackend {
public:
    virtual ~PreferencesBackend() = default;

    // Every stored value. Entries that cannot be read are skipped with a warning.
    virtual PreferenceMap LoadAll() = 0;
    // Applies all of the changes or none of them. False (with the reason logged) leaves the stored
    // record as it was.
    virtual bool Commit(const PreferencesChanges& changes) = 0;
    // Names the store in log lines: the file path, or "memory".
    virtual std::string Describe() const = 0;

    // False while the backend could not reach its storage (a locked file, a full disk at start):
    // LoadAll then gives what could be read, and commits wait for TryReopen.
    virtual bool IsReady() const { return true; }
    // Tries to reach the storage again; true once it is ready. A record that the game never read
    // is kept aside, never written over.
    virtual bool TryReopen() { return IsReady(); }
};

}  // namespace engine
