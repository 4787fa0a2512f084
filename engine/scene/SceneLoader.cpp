/*
 * Checks scene text in full before the world's scene is touched, and turns the live roots back
 * into text. Load finds and reads a file and passes its text to LoadText, which parses, checks and
 * plans it, then has the world run the plan's Build as part of changing scenes. ToText goes the
 * other way, through a SceneWriter.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/core/World.h"
#include "engine/scene/DataFolder.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneWriter.h"

namespace engine {

bool SceneLoader::Load(World& world, std::string_view path) {
    std::string error;
    auto file = DataFolder::Resolve(path, error);
    if (!file) {
        Log::Error(fmt::format("Scene {}: {}", path, error));
        return false;
    }
    auto text = DataFolder::ReadText(*file, error);
    if (!text) {
        Log::Error(fmt::format("Scene {}: {}", path, error));
        return false;
    }
    return LoadText(world, *text, std::string(path));
}

bool SceneLoader::LoadText(World& world, std::string_view text, std::string name) {
    std::string error;
    Json::Limits limits;
    limits.maxBytes = 64u << 20;
    limits.maxDepth = 256;
    auto doc = Json::Parse(text, name, limits, error);
    // The steps from here on run only while error is empty, so the first problem found is the one
    // logged and plan stays null for the shared exit below.
    if (doc && !doc->is_object()) error = name + ": /: expected an object with \"objects\"";
    if (doc && error.empty()) {
        for (auto it = doc->begin(); it != doc->end(); ++it)
            if (it.key() != "objects") {
                error = fmt::format("{}: /{}: unknown member of a scene", name, detail::EscapePointerToken(it.key()));
                break;
            }
    }
    std::unique_ptr<SceneBuilder> plan;
    if (doc && error.empty()) {
        // A document without "objects" isn't refused here: it is planned as an empty list.
        static const OrderedJson kNone = OrderedJson::array();
        auto objects = doc->find("objects");
        plan = SceneBuilder::Plan(objects == doc->end() ? kNone : *objects, false, name, "/objects", nullptr, error);
    }
    if (!plan) {
        Log::Error(error);
        return false;
    }
    std::string sceneName = name;
    // The folder goes first, so that a dot in it can't cut the name: "v1.2/Main" gives "Main",
    // where cutting at the dot first would give "v1". "scenes/Main.json" also gives "Main".
    if (auto slash = sceneName.rfind('/'); slash != std::string::npos) sceneName.erase(0, slash + 1);
    if (auto dot = sceneName.rfind('.'); dot != std::string::npos) sceneName.erase(dot);
    world.LoadScene(sceneName, [&](World& w) { plan->Build(w, nullptr); });
    return true;
}

// Returns an empty string, with the reason logged, when something can't be stored. References to
// anything but the roots gathered here and what they hold become null.
std::string SceneLoader::ToText(World& world, int indent) {
    std::vector<Object*> roots;
    for (Object* root : world.Roots())
        if (!root->IsDestroying()) roots.push_back(root);
    SceneWriter writer(world.ActiveSceneName(), false);
    OrderedJson doc;
    if (!writer.WriteScene(roots, doc)) {
        Log::Error(writer.Error());
        return {};
    }
    return Json::Dump(doc, indent);
}

}  // namespace engine
