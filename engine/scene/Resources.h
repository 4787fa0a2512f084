#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

// Templates by resource path, relative to <data>/Resources ("Levels/Level_1"; ".json" is added
// when the path has no extension). Loaded once and cached until the data folder changes.
class Resources {
public:
    // Null with a warning when missing, with an error (file and JSON path) when the data is bad.
    static std::shared_ptr<const Template> Load(std::string_view path);
    // Empty when the path is safe and names an existing file; the reason otherwise.
    static std::string Check(std::string_view path);
    static void ClearCache();

    // "Levels/Level_1" -> "Levels/Level_1.json".
    static std::string FileName(std::string_view path);
};

// A stored reference to a template by resource path; empty for none.
class TemplateRef {
public:
    TemplateRef() = default;
    explicit TemplateRef(std::string path) : _path(std::move(path)) {}

    const std::string& Name() const { return _path; }
    void SetName(std::string path) { _path = std::move(path); }
    bool Empty() const { return _path.empty(); }
    // The template, loaded on first use; null (with a warning) when it can't be.
    std::shared_ptr<const Template> Get() const { return _path.empty() ? nullptr : Resources::Load(_path); }

    static std::string CheckName(const std::string& path) { return Resources::Check(path); }

private:
    std::string _path;
};

}  // namespace engine
