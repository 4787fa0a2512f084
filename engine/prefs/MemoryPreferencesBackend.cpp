/*
 * Applies the wipe before the writes, so keys set after a delete-all survive it; an empty value
 * erases its key.
 */
#include "engine/prefs/MemoryPreferencesBackend.h"

namespace engine {

bool MemoryPreferencesBackend::Commit(const PreferencesChanges& changes) {
    if (changes.deleteAll) _stored.clear();
    for (const auto& [key, value] : changes.writes) {
        if (value) {
            _stored.insert_or_assign(key, *value);
        } else {
            _stored.erase(key);
        }
    }
    return true;
}

}  // namespace engine
