/*
 * Swaps the engine-wide store, so nested scopes must end in reverse order.
 */
#include "engine/prefs/ScopedPreferencesStore.h"

namespace engine {

ScopedPreferencesStore::ScopedPreferencesStore(std::unique_ptr<PreferencesStore> store)
    : _previous(PreferencesStore::SetInstance(std::move(store))) {}

// The store handed back is destroyed here without a Save.
ScopedPreferencesStore::~ScopedPreferencesStore() { PreferencesStore::SetInstance(std::move(_previous)); }

}  // namespace engine
