#pragma once

#include <string>
#include <string_view>

namespace engine {

class World;

// Scene files: { "objects": [ object, ... ] }, paths relative to the data folder. A scene is
// checked in full before anything happens: bad data reports the file and JSON path and leaves
// the current scene as it is.
class SceneLoader {
public:
    static constexpr std::string_view kBootScene = "scenes/Main.json";

    // Unloads the objects that are not persistent and builds the scene as one creation batch.
    static bool Load(World& world, std::string_view path);
    // The same from text; `name` names the scene and the file in messages.
    static bool LoadText(World& world, std::string_view text, std::string name);
    // The active scene's root objects as scene text (persistent ones included).
    static std::string ToText(World& world, int indent = 2);
};

}  // namespace engine
