/*
 * Keeps all preferences in memory and writes changes to a backend only on Save. Reads come from
 * the value map; setters and deletes update that map and also record the change in a pending set,
 * where a later change to the same key replaces the earlier one. Save hands over the pending set,
 * or the whole map when the backend was not ready earlier, and forgets the changes only after the
 * commit succeeds. One shared instance can be swapped, and falls back to memory when none is set.
 */
#include "engine/prefs/PreferencesStore.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/prefs/MemoryPreferencesBackend.h"
#include "engine/prefs/SqlitePreferencesBackend.h"
#include "engine/prefs/UserDataFolder.h"

namespace engine {

PreferencesStore::PreferencesStore(std::unique_ptr<PreferencesBackend> backend) : _backend(std::move(backend)) {
    if (!_backend) _backend = std::make_unique<MemoryPreferencesBackend>();
    _values = _backend->LoadAll();
    // A backend that is not ready may have loaded only part of its record, so the first successful
    // Save must send everything.
    _fullRecordDue = !_backend->IsReady();
}

std::unique_ptr<PreferencesStore> PreferencesStore::CreateInMemory() {
    return std::make_unique<PreferencesStore>(std::make_unique<MemoryPreferencesBackend>());
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenFile(const std::filesystem::path& file) {
    return std::make_unique<PreferencesStore>(std::make_unique<SqlitePreferencesBackend>(file));
}

std::unique_ptr<PreferencesStore> PreferencesStore::OpenUserStore() {
    const std::filesystem::path folder = UserDataFolder::Ensure();
    // Without a folder the backend stays closed and every Save reports the failure.
    return OpenFile(folder.empty() ? std::filesystem::path() : folder / FileName);
}

std::unique_ptr<PreferencesStore>& PreferencesStore::InstanceStorage() {
    static std::unique_ptr<PreferencesStore> instance;
    return instance;
}

PreferencesStore& PreferencesStore::Instance() {
    std::unique_ptr<PreferencesStore>& instance = InstanceStorage();
    // Also runs after SetInstance was given null, so callers get a fresh, empty memory store then.
    if (!instance) instance = CreateInMemory();
    return *instance;
}

// The caller receives the old store and decides its lifetime; references taken from Instance()
// earlier die with it.
std::unique_ptr<PreferencesStore> PreferencesStore::SetInstance(std::unique_ptr<PreferencesStore> store) {
    std::unique_ptr<PreferencesStore> previous = std::move(InstanceStorage());
    InstanceStorage() = std::move(store);
    return previous;
}

bool PreferencesStore::HasKey(std::string_view key) const { return _values.find(key) != _values.end(); }

std::optional<PreferenceType> PreferencesStore::TypeOfKey(std::string_view key) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return std::nullopt;
    return TypeOf(it->second);
}

template <class T>
T PreferencesStore::Get(std::string_view key, T defaultValue) const {
    const auto it = _values.find(key);
    if (it == _values.end()) return defaultValue;
    // No conversion between kinds: an int read through GetLong gives the default and a warning.
    if (const T* value = std::get_if<T>(&it->second)) return *value;
    // A default-built value of T is made just to learn its kind's name for the message.
    const PreferenceType wanted = TypeOf(PreferenceValue(std::in_place_type<T>));
    Log::Warning(fmt::format("Preference '{}' holds a {} value, not a {}; returning the default", key,
                             ToString(TypeOf(it->second)), ToString(wanted)));
    return defaultValue;
}

std::int32_t PreferencesStore::GetInt(std::string_view key, std::int32_t defaultValue) const {
    return Get<std::int32_t>(key, defaultValue);
}
std::int64_t PreferencesStore::GetLong(std::string_view key, std::int64_t defaultValue) const {
    return Get<std::int64_t>(key, defaultValue);
}
float PreferencesStore::GetFloat(std::string_view key, float defaultValue) const {
    return Get<float>(key, defaultValue);
}
bool PreferencesStore::GetBool(std::string_view key, bool defaultValue) const { return Get<bool>(key, defaultValue); }

std::string PreferencesStore::GetString(std::string_view key, std::string_view defaultValue) const {
    const auto it = _values.find(key);
    if (it != _values.end() && std::holds_alternative<std::string>(it->second)) {
        return std::get<std::string>(it->second);
    }
    if (it != _values.end()) {
        Log::Warning(fmt::format("Preference '{}' holds a {} value, not a string; returning the default", key,
                                 ToString(TypeOf(it->second))));
    }
    return std::string(defaultValue);
}

// The value goes to both maps, copied into the first and moved into the second, so reads see it at
// once and the next Save writes it.
void PreferencesStore::Set(std::string_view key, PreferenceValue value) {
    if (auto it = _values.find(key); it != _values.end()) {
        it->second = value;
    } else {
        _values.emplace(std::string(key), value);
    }
    if (auto it = _pending.writes.find(key); it != _pending.writes.end()) {
        it->second = std::move(value);
    } else {
        AddPending(key, std::move(value));
    }
}

// The key must not be pending yet: neither emplace nor a node insert replaces an existing entry,
// so the new value would be lost. Callers look it up first.
void PreferencesStore::AddPending(std::string_view key, std::optional<PreferenceValue> value) {
    if (_spareWrites.empty()) {
        _pending.writes.emplace(std::string(key), std::move(value));
        return;
    }
    auto node = std::move(_spareWrites.back());
    _spareWrites.pop_back();
    // A key may be changed only while its node is outside the map; assigning reuses the string's
    // old buffer.
    node.key().assign(key);
    node.mapped() = std::move(value);
    _pending.writes.insert(std::move(node));
}

// Moves the emptied entries to the spare list instead of freeing them, so later saves can reuse
// their memory.
void PreferencesStore::ClearPending() {
    _pending.deleteAll = false;
    while (!_pending.writes.empty()) _spareWrites.push_back(_pending.writes.extract(_pending.writes.begin()));
}

void PreferencesStore::SetInt(std::string_view key, std::int32_t value) { Set(key, value); }
void PreferencesStore::SetLong(std::string_view key, std::int64_t value) { Set(key, value); }
void PreferencesStore::SetString(std::string_view key, std::string_view value) { Set(key, std::string(value)); }
void PreferencesStore::SetBool(std::string_view key, bool value) { Set(key, value); }

void PreferencesStore::SetFloat(std::string_view key, float value) {
    // The earlier value, if there is one, stays; infinities pass.
    if (std::isnan(value)) {
        Log::Warning(fmt::format("Preference '{}' not set: NaN cannot be stored", key));
        return;
    }
    Set(key, value);
}

void PreferencesStore::DeleteKey(std::string_view key) {
    const auto it = _values.find(key);
    // Nothing to do for an unknown key: if it was deleted since the last save, that deletion is
    // already pending.
    if (it == _values.end()) return;
    _values.erase(it);
    if (auto p = _pending.writes.find(key); p != _pending.writes.end()) {
        // The entry stays as a deletion rather than being removed, because the backend may still
        // hold an older value. Set then delete before a Save sends one delete.
        p->second.reset();
    } else {
        AddPending(key, std::nullopt);
    }
}

void PreferencesStore::DeleteAll() {
    _values.clear();
    // Earlier writes are moot after a wipe; ones made from here on are applied after it.
    _pending.writes.clear();
    _pending.deleteAll = true;
}

bool PreferencesStore::Save() {
    if (!_backend->IsReady()) {
        if (!_backend->TryReopen()) return false;
        _fullRecordDue = true;
    }
    if (_fullRecordDue) {
        // The storage came late: it gets the record as the game has it, not only the latest changes.
        PreferencesChanges full;
        // The wipe removes stored keys that the game no longer has, such as one deleted while the
        // storage was out of reach.
        full.deleteAll = true;
        for (const auto& [key, value] : _values) full.writes.emplace(key, value);
        // On failure the flag and the pending changes both stay, so the next Save tries the full
        // record again.
        if (!_backend->Commit(full)) return false;
        _fullRecordDue = false;
        ClearPending();
        return true;
    }
    if (_pending.Empty()) return true;
    if (!_backend->Commit(_pending)) return false;
    ClearPending();
    return true;
}

}  // namespace engine
