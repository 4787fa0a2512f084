#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The folder scene and asset data come from: the repository's data folder unless the app or a
// test points elsewhere. Paths inside it are resolved strictly: a relative path with no "..",
// nothing absolute, and no link that leads outside.
class DataFolder {
public:
    static const std::filesystem::path& Path();
    // Changing the folder drops every cached template and asset.
    static void Set(const std::filesystem::path& folder);
    static void Reset();
    // Bumped by Set/Reset; caches compare it to know when to drop their contents.
    static std::uint64_t Generation();

    // The file inside the folder, or nullopt with the reason. `relative` uses '/' separators.
    static std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string& error);
    static std::optional<std::filesystem::path> Resolve(const std::filesystem::path& folder, std::string_view relative,
                                                        std::string& error);
    // The whole file, or nullopt with the reason (missing files say "not found").
    static std::optional<std::string> ReadText(const std::filesystem::path& file, std::string& error,
                                               std::size_t maxBytes = 64u << 20);
};

}  // namespace engine
