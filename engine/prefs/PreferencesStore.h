#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/prefs/PreferencesBackend.h"

namespace engine {

// Typed key-value preferences. Sets and deletes change what gets read at once but reach the
// backend only on Save, in one commit: a crash leaves the previous saved record or the new one.
// A key keeps the type it was last set with; a get of another type returns the default and warns.
// Single-threaded, like the rest of the game loop.
class PreferencesStore {
public:
    static constexpr std::string_view FileName = "prefs.sqlite";

    explicit PreferencesStore(std::unique_ptr<PreferencesBackend> backend);
    PreferencesStore(const PreferencesStore&) = delete;
    PreferencesStore& operator=(const PreferencesStore&) = delete;

    static std::unique_ptr<PreferencesStore> CreateInMemory();
    // The SQLite store in one file, created (with its folder) when missing.
    static std::unique_ptr<PreferencesStore> OpenFile(const std::filesystem::path& file);
    // The SQLite store in the user's data folder (UserDataFolder).
    static std::unique_ptr<PreferencesStore> OpenUserStore();

    // The engine-wide store. Until the app installs one, this is a fresh in-memory store, so
    // tests and tools never write the player's saves by accident.
    static PreferencesStore& Instance();
    // Installs a store (null: back to a fresh in-memory one) and returns the one it replaces.
    static std::unique_ptr<PreferencesStore> SetInstance(std::unique_ptr<PreferencesStore> store);

    bool HasKey(std::string_view key) const;
    std::optional<PreferenceType> TypeOfKey(std::string_view key) const;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    std::int64_t GetLong(std::string_view key, std::int64_t defaultValue = 0) const;
    float GetFloat(std::string_view key, float defaultValue = 0.0f) const;
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool GetBool(std::string_view key, bool defaultValue = false) const;

    void SetInt(std::string_view key, std::int32_t value);
    void SetLong(std::string_view key, std::int64_t value);
    // NaN is refused with a warning: it cannot be stored and would poison what reads it.
    void SetFloat(std::string_view key, float value);
    void SetString(std::string_view key, std::string_view value);
    void SetBool(std::string_view key, bool value);

    void DeleteKey(std::string_view key);
    // Buffered like a set; the caller commits with Save.
    void DeleteAll();

    // Commits everything since the last successful save. On failure (logged once per run of
    // failures) the changes stay buffered and readable, and the next Save tries again. A backend
    // that was not ready is opened again here and then gets the whole record.
    bool Save();
    bool HasUnsavedChanges() const { return !_pending.Empty() || _fullRecordDue || !_backend->IsReady(); }

    PreferencesBackend& Backend() { return *_backend; }

private:
    template <class T>
    T Get(std::string_view key, T defaultValue) const;
    void Set(std::string_view key, PreferenceValue value);
    void AddPending(std::string_view key, std::optional<PreferenceValue> value);
    void ClearPending();

    static std::unique_ptr<PreferencesStore>& InstanceStorage();

    std::unique_ptr<PreferencesBackend> _backend;
    PreferenceMap _values;  // the saved record with the pending changes applied
    PreferencesChanges _pending;
    // The nodes of committed writes, kept for the next ones: a save pass in the middle of a level
    // makes no heap allocation for keys it wrote before.
    std::vector<decltype(PreferencesChanges::writes)::node_type> _spareWrites;
    bool _fullRecordDue = false;  // the backend holds none of _values yet
};

}  // namespace engine
