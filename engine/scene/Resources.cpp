#include "engine/scene/Resources.h"

#include <unordered_map>

#include "engine/core/Log.h"
#include "engine/scene/DataFolder.h"

namespace engine {

namespace {
struct Cache {
    std::uint64_t generation = 0;
    std::unordered_map<std::string, std::shared_ptr<const Template>> templates;
};
Cache& GetCache() {
    static Cache cache;
    if (cache.generation != DataFolder::Generation()) {
        cache.templates.clear();
        cache.generation = DataFolder::Generation();
    }
    return cache;
}
}  // namespace

std::string Resources::FileName(std::string_view path) {
    std::string name(path);
    const auto slash = name.rfind('/');
    const auto dot = name.rfind('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) name += ".json";
    return name;
}

std::string Resources::Check(std::string_view path) {
    std::string error;
    const std::string name = FileName(path);
    auto file = DataFolder::Resolve(DataFolder::Path() / "Resources", name, error);
    if (!file) return fmt::format("template '{}': {}", path, error);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(*file, ec)) return fmt::format("template '{}' was not found", path);
    return {};
}

std::shared_ptr<const Template> Resources::Load(std::string_view path) {
    Cache& cache = GetCache();
    const std::string name = FileName(path);
    if (auto it = cache.templates.find(name); it != cache.templates.end()) return it->second;
    std::string error;
    auto file = DataFolder::Resolve(DataFolder::Path() / "Resources", name, error);
    if (!file) {
        Log::Error(fmt::format("Resources: {}: {}", name, error));
        return nullptr;
    }
    auto text = DataFolder::ReadText(*file, error);
    if (!text) {
        Log::Warning(fmt::format("Resources: {}: {}", name, error));
        return nullptr;
    }
    auto t = Template::FromText(*text, name, error);
    if (!t) {
        Log::Error(error);
        return nullptr;
    }
    cache.templates.emplace(name, t);
    return t;
}

void Resources::ClearCache() { GetCache().templates.clear(); }

}  // namespace engine
