#pragma once

// A data folder of a test's own: made empty, installed as the engine's data folder (asset cache
// cleared), and removed with everything in it when the test is done.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/scene/Assets.h"
#include "engine/scene/DataFolder.h"

namespace test_support {

class TempDataFolder {
public:
    explicit TempDataFolder(const std::string& tag = "data") {
        std::string pattern = (std::filesystem::temp_directory_path() / ("monling-" + tag + "-XXXXXX")).string();
        if (mkdtemp(pattern.data()) != nullptr) _path = pattern;
        engine::DataFolder::Set(_path);
        engine::Assets::ClearCache();
    }
    ~TempDataFolder() {
        engine::Assets::ClearCache();
        engine::DataFolder::Reset();
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDataFolder(const TempDataFolder&) = delete;
    TempDataFolder& operator=(const TempDataFolder&) = delete;

    // A file under <data>/Resources, folders made as needed.
    void WriteResource(const std::string& relative, const std::string& text) const {
        const auto file = _path / "Resources" / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    const std::filesystem::path& Path() const { return _path; }

private:
    std::filesystem::path _path;
};

}  // namespace test_support
