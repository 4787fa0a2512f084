#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/Template.h"

namespace engine {

class World;

// Templates by resource path, relative to <data>/Resources ("Levels/Level_1"; ".json" is added
// when the path has no extension). Loaded once and cached until the data folder changes.
class Resources {
public:
    // Null with a warning when missing, with an error (file and JSON path) when the data is bad.
    // A template being read by Preload is waited for; the lines its reading logged are logged now.
    static std::shared_ptr<const Template> Load(std::string_view path);
    // Starts reading a template on a loader thread, so that a later Load finds it read. Nothing
    // is logged until that Load: the log and the template are the same whenever the work ends.
    // The world holds the work: reads it never took are dropped with it, and ones in flight are
    // waited for.
    // `first`: ahead of every read not yet started (the one a first frame waits on longest).
    static void Preload(World& world, std::string_view path, bool first = false);
    // Drops the reads not started and waits for those in flight (the data folder changes, the
    // world that asked goes).
    static void StopLoading();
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
