#pragma once

#include "engine/prefs/PreferencesBackend.h"

namespace engine {

// Keeps preferences for the life of the process: tests and runs that must not touch the disk.
class MemoryPreferencesBackend final : public PreferencesBackend {
public:
    PreferenceMap LoadAll() override { return _stored; }
    bool Commit(const PreferencesChanges& changes) override;
    std::string Describe() const override { return "memory"; }

    const PreferenceMap& Stored() const { return _stored; }

private:
    PreferenceMap _stored;
};

}  // namespace engine
