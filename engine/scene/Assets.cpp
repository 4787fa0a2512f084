/*
 * Loads named JSON assets into type-erased records and keeps them in one process-wide cache. A
 * request finds its registered type, then tries the cache, and only then reads
 * Resources/<name>.json, checks its "type" and hands "fields" to that type's reader. The registry
 * and the cache share one recursive mutex, so a reader may load further assets on the same thread.
 * A type must be registered before its assets are requested, and failed loads are not cached, so
 * the next request tries again.
 */
#include "engine/scene/Assets.h"

#include <mutex>
#include <set>
#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/DataFolder.h"
#include "engine/scene/Json.h"

namespace engine {

namespace {
// The type kept beside the void pointer lets a later request for another type be refused instead
// of handed the wrong record.
struct Cached {
    std::type_index type = std::type_index(typeid(void));
    std::shared_ptr<void> record;
};
struct Cache {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, Cached> records;
    std::set<std::string> loading;  // names being read now, for assets that refer to each other
};
Cache& GetCache() {
    static Cache cache;
    // A changed data folder generation drops the cached records on next access; callers holding a
    // shared_ptr keep theirs alive. The loading set stays, since those reads may still be on the
    // call stack.
    if (cache.generation != DataFolder::Generation()) {
        cache.records.clear();
        cache.generation = DataFolder::Generation();
    }
    return cache;
}
// Templates read on loader threads check the assets they name: one reader at a time, held across
// a whole load so that assets referring to each other see their own thread's loads only.
std::recursive_mutex& AssetsMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}
}  // namespace

std::deque<Assets::TypeInfo>& Assets::Types() {
    static std::deque<TypeInfo> types;
    return types;
}

void Assets::AddType(TypeInfo info) {
    std::lock_guard lock(AssetsMutex());
    // Replacing in place keeps one entry per type, so lookups can't meet a stale duplicate.
    for (auto& t : Types())
        if (t.type == info.type) {
            t = std::move(info);
            return;
        }
    Types().push_back(std::move(info));
}

bool Assets::HasType(std::type_index type) {
    std::lock_guard lock(AssetsMutex());
    for (const auto& t : Types())
        if (t.type == type) return true;
    return false;
}

void Assets::ClearCache() {
    std::lock_guard lock(AssetsMutex());
    GetCache().records.clear();
}

void Assets::Report(Outcome outcome, const std::string& error) {
    if (outcome == Outcome::Bad) {
        Log::Error(error);
    } else {
        Log::Warning(error);
    }
}

std::shared_ptr<void> Assets::LoadErased(std::string_view name, std::type_index type, std::string& error,
                                         Outcome& outcome) {
    std::lock_guard lock(AssetsMutex());
    const TypeInfo* info = nullptr;
    for (const auto& t : Types())
        if (t.type == type) info = &t;
    if (!info) {
        outcome = Outcome::Bad;
        error = fmt::format("Assets: '{}': the requested type is not an asset type", name);
        return nullptr;
    }
    Cache& cache = GetCache();
    const std::string key(name);
    if (auto it = cache.records.find(key); it != cache.records.end()) {
        if (it->second.type == type) {
            outcome = Outcome::Loaded;
            return it->second.record;
        }
        outcome = Outcome::WrongType;
        error = fmt::format("Assets: '{}' is not a {}", name, info->fullName);
        return nullptr;
    }
    // The lock is held for the whole load, so a name found here belongs to an outer call on this
    // thread. If A names B and B names A, the second request for A stops here instead of recursing
    // forever.
    if (cache.loading.count(key)) {
        outcome = Outcome::Loading;
        error = fmt::format("Assets: '{}' refers back to itself while loading", name);
        return nullptr;
    }

    const std::string file = "Resources/" + key + ".json";
    auto path = DataFolder::Resolve(DataFolder::Path() / "Resources", key + ".json", error);
    if (!path) {
        outcome = Outcome::Bad;
        error = fmt::format("Assets: {}: {}", file, error);
        return nullptr;
    }
    auto text = DataFolder::ReadText(*path, error);
    if (!text) {
        outcome = Outcome::Missing;
        error = fmt::format("Assets: '{}' was not found ({})", name, file);
        return nullptr;
    }
    auto doc = Json::Parse(*text, file, Json::Limits{16u << 20, 128}, error);
    // Set ahead of the checks, so any return below that doesn't choose another outcome reports
    // Bad.
    outcome = Outcome::Bad;
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        error = file + ": /: expected an object with \"type\" and \"fields\"";
        return nullptr;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "type" && it.key() != "fields") {
            error = fmt::format("{}: /{}: unknown member of an asset", file, detail::EscapePointerToken(it.key()));
            return nullptr;
        }
    auto typeName = doc->find("type");
    if (typeName == doc->end() || !typeName->is_string()) {
        error = file + ": /type: expected the name of the asset's type";
        return nullptr;
    }
    const auto& tn = typeName->get_ref<const std::string&>();
    if (tn != info->fullName && tn != info->shortName) {
        outcome = Outcome::WrongType;
        error = fmt::format("Assets: '{}' holds a {}, not a {}", name, tn, info->fullName);
        return nullptr;
    }
    static const OrderedJson kNoFields = OrderedJson::object();
    auto fields = doc->find("fields");
    cache.loading.insert(key);
    std::shared_ptr<void> record;
    // A standard exception from the reader becomes an ordinary failure with a null record. Without
    // the catch, the erase below would be skipped and later requests for this name would report
    // Loading.
    try {
        record = info->read(fields == doc->end() ? kNoFields : *fields, file, error);
    } catch (const std::exception& e) {
        error = fmt::format("{}: reading failed: {}", file, e.what());
    }
    cache.loading.erase(key);
    if (!record) return nullptr;
    outcome = Outcome::Loaded;
    // Looked up afresh because nested loads may have added to or cleared the map during the read.
    cache.records[key] = Cached{type, record};
    return record;
}

}  // namespace engine
