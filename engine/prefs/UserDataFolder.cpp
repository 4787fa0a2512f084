/*
 * Picks the folder for saved data and, on request, creates it. Path() feeds the stored override
 * and two environment variables to Resolve(), which only builds a path, and Ensure() then touches
 * the disk. The override lives for the whole process, so it has to be set before the first save or
 * load that should use it.
 */
#include "engine/prefs/UserDataFolder.h"

#include <cstdlib>
#include <system_error>

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace engine {

// Built on first use, so it is ready whenever it is first called.
std::filesystem::path& UserDataFolder::OverrideStorage() {
    static std::filesystem::path folder;
    return folder;
}

void UserDataFolder::SetOverride(const std::filesystem::path& folder) {
    if (folder.empty()) {
        OverrideStorage().clear();
        return;
    }
    std::error_code ec;
    // Pins "saves/../data" given in /work to /work/data. The normalising is done on the text
    // alone, so symlinks are not resolved.
    std::filesystem::path absolute = std::filesystem::absolute(folder, ec);
    OverrideStorage() = ec ? folder : absolute.lexically_normal();
}

const std::filesystem::path& UserDataFolder::Override() { return OverrideStorage(); }

std::filesystem::path UserDataFolder::Resolve(const std::filesystem::path& overrideFolder, const char* xdgDataHome,
                                              const char* home) {
    if (!overrideFolder.empty()) return overrideFolder;
    // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
    if (xdgDataHome != nullptr && *xdgDataHome != '\0' && std::filesystem::path(xdgDataHome).is_absolute()) {
        return std::filesystem::path(xdgDataHome) / AppFolderName;
    }
    // An empty variable counts as unset; otherwise the result would be a path relative to the
    // current folder.
    if (home != nullptr && *home != '\0') return std::filesystem::path(home) / ".local" / "share" / AppFolderName;
    return {};
}

std::filesystem::path UserDataFolder::Path() {
    return Resolve(Override(), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
}

std::filesystem::path UserDataFolder::Ensure() {
    std::filesystem::path folder = Path();
    if (folder.empty()) {
        Log::Error("No user data folder: HOME and XDG_DATA_HOME are not set and no --data-dir was given");
        return {};
    }
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // The return value of create_directories is no test, as it is false for a folder that already
    // exists. The order matters too: is_directory runs only when ec is clear, so it cannot
    // overwrite the first error.
    if (ec || !std::filesystem::is_directory(folder, ec)) {
        Log::Error(fmt::format("Cannot create the user data folder '{}': {}", folder.string(),
                               ec ? ec.message() : std::string("a file is in the way")));
        return {};
    }
    return folder;
}

}  // namespace engine
