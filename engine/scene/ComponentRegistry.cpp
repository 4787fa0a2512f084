#include "engine/scene/ComponentRegistry.h"

#include <deque>
#include <mutex>
#include <shared_mutex>
#include <unordered_map>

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

// Names to entries, so that a level's hundreds of components don't each scan every type.
struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};
struct ShortName {
    const ComponentEntry* entry = nullptr;
    int count = 0;
};
struct Index {
    std::unordered_map<std::string, const ComponentEntry*, NameHash, std::equal_to<>> full;
    std::unordered_map<std::string, ShortName, NameHash, std::equal_to<>> shorts;
};
Index& NameIndex() {
    static Index index;
    return index;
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
    const ComponentEntry& added = Entries().emplace_back(std::move(entry));
    NameIndex().full.emplace(added.fullName, &added);
    ShortName& bare = NameIndex().shorts[added.shortName];
    bare.entry = &added;
    ++bare.count;
}

const ComponentEntry* ComponentRegistry::Find(std::string_view name, std::string& error) {
    std::shared_lock lock(EntriesMutex());
    const Index& index = NameIndex();
    if (auto it = index.full.find(name); it != index.full.end()) return it->second;
    if (auto it = index.shorts.find(name); it != index.shorts.end() && it->second.count == 1) return it->second.entry;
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
