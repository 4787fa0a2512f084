/*
 * Maps each base type to the record kinds registered for it, in one process-wide table behind a
 * reader-writer lock. Add takes the lock exclusively; the two lookups in detail share it, one
 * going by stored name when a record is read, the other by the dynamic type of an existing object.
 */
#include "engine/scene/RecordKinds.h"

#include <map>
#include <mutex>
#include <shared_mutex>
#include <vector>

namespace engine {

namespace {
// A function-local static is built on first use, so kinds can be registered during static
// initialisation in whatever order the files run.
std::map<std::type_index, std::vector<RecordKind>>& Table() {
    static std::map<std::type_index, std::vector<RecordKind>> table;
    return table;
}
// Loader threads read kinds while templates are parsed; registering writes.
std::shared_mutex& TableMutex() {
    static std::shared_mutex mutex;
    return mutex;
}
}  // namespace

void RecordKinds::Add(std::type_index base, RecordKind kind) {
    std::unique_lock lock(TableMutex());
    auto& kinds = Table()[base];
    for (auto& k : kinds)
        if (k.type == kind.type) {
            // Registering twice is harmless; the same name again leaves the kind untouched.
            if (k.fullName != kind.fullName) k = std::move(kind);
            return;
        }
    kinds.push_back(std::move(kind));
}

namespace detail {

const RecordKind* FindRecordKind(std::type_index base, std::string_view name, std::string& error) {
    std::shared_lock lock(TableMutex());
    auto it = Table().find(base);
    if (it != Table().end()) {
        for (const auto& k : it->second)
            if (k.fullName == name) return &k;
        // An exact full name has won before this point. Bare names are counted over the whole list
        // first: with a.Box and b.Box registered, "Box" matches twice and is refused, while
        // "a.Box" is found above.
        const RecordKind* found = nullptr;
        int matches = 0;
        for (const auto& k : it->second)
            if (k.shortName == name) {
                found = &k;
                ++matches;
            }
        if (matches == 1) return found;
        if (matches > 1) {
            error = fmt::format("'{}' is ambiguous: give the full name", name);
            return nullptr;
        }
    }
    error = fmt::format("unknown kind '{}'", name);
    return nullptr;
}

const RecordKind* FindRecordKindOf(std::type_index base, std::type_index dynamic) {
    std::shared_lock lock(TableMutex());
    auto it = Table().find(base);
    if (it == Table().end()) return nullptr;
    for (const auto& k : it->second)
        if (k.type == dynamic) return &k;
    return nullptr;
}

}  // namespace detail
}  // namespace engine
