#pragma once

#include <filesystem>
#include <string_view>

namespace engine {

// The folder that holds the player's saved data: $XDG_DATA_HOME/monling-run, else
// ~/.local/share/monling-run, unless the app set an override (--data-dir).
class UserDataFolder {
public:
    static constexpr std::string_view AppFolderName = "monling-run";

    // An empty path clears the override. Relative paths are taken from the current folder now,
    // so a later change of folder does not move the saves.
    static void SetOverride(const std::filesystem::path& folder);
    static const std::filesystem::path& Override();

    // The folder in use; not created. Empty when nothing usable is known (no override, no HOME).
    static std::filesystem::path Path();
    // Path(), created with its parents. Empty, with an error logged, when that fails.
    static std::filesystem::path Ensure();

    // The rule behind Path(), with the environment passed in (either pointer may be null).
    static std::filesystem::path Resolve(const std::filesystem::path& overrideFolder, const char* xdgDataHome,
                                         const char* home);

private:
    static std::filesystem::path& OverrideStorage();
};

}  // namespace engine
