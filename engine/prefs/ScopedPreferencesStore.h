#pragma once

#include <memory>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

// Installs a store as PreferencesStore::Instance() for the scope (a fresh in-memory one by
// default) and puts the previous one back at the end: test fixtures.
class ScopedPreferencesStore {
public:
    explicit ScopedPreferencesStore(std::unique_ptr<PreferencesStore> store = PreferencesStore::CreateInMemory());
    ~ScopedPreferencesStore();
    ScopedPreferencesStore(const ScopedPreferencesStore&) = delete;
    ScopedPreferencesStore& operator=(const ScopedPreferencesStore&) = delete;

    PreferencesStore& Store() { return PreferencesStore::Instance(); }
    PreferencesStore* operator->() { return &Store(); }

private:
    std::unique_ptr<PreferencesStore> _previous;
};

}  // namespace engine
