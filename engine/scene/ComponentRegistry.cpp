#include "engine/scene/ComponentRegistry.h"

#include <deque>
#include <mutex>
#include <shared_mutex>

namespace engine {

namespace {
// A deque keeps entries in place as more are added: lookups hand out pointers.
std::deque<ComponentEntry>& Entries() {
    static std::deque<ComponentEntry> entries;
    return entries;
}
// Templates are read on loader threads too; registering (at start-up, again in tests) writes.
std::shared_mutex& EntriesMutex() {
    static std::shared_mutex mutex;
    return mutex;
}
}  // namespace

void ComponentRegistry::Add(ComponentEntry entry) {
    std::unique_lock lock(EntriesMutex());
    for (auto& e : Entries())
        if (e.fullName == entry.fullName) {
            // The same type again changes nothing: leave the entry alone, readers may hold it.
            if (e.type == entry.type) return;
            Log::Warning(fmt::format("Two component types are both named {}; the later one is used", entry.fullName));
            e = std::move(entry);
            return;
        }
    Entries().push_back(std::move(entry));
}

const ComponentEntry* ComponentRegistry::Find(std::string_view name, std::string& error) {
    std::shared_lock lock(EntriesMutex());
    for (const auto& e : Entries())
        if (e.fullName == name) return &e;
    const ComponentEntry* found = nullptr;
    std::string all;
    int count = 0;
    for (const auto& e : Entries())
        if (e.shortName == name) {
            all += (count++ ? ", " : "") + e.fullName;
            found = &e;
        }
    if (count == 1) return found;
    error = count > 1 ? fmt::format("component type '{}' is ambiguous ({}): give the full name", name, all)
                      : fmt::format("unknown component type '{}'", name);
    return nullptr;
}

const ComponentEntry* ComponentRegistry::FindOf(const ComponentType& type) {
    std::shared_lock lock(EntriesMutex());
    for (const auto& e : Entries())
        if (e.type == &type || e.fullName == type.fullName) return &e;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::shared_lock lock(EntriesMutex());
    std::vector<std::string> out;
    for (const auto& e : Entries()) out.push_back(e.fullName);
    return out;
}

}  // namespace engine
