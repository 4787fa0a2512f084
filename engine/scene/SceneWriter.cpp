/*
 * Turns live objects into JSON in three passes that must run in this order. Index gives every
 * object and component to be stored its JSON pointer, WriteNode writes the nodes, and the ids
 * handed out on the way are then put into the finished document. The archive calls back into IdFor
 * for references met while fields are written, and IdFor looks targets up in the index. Nothing
 * resets the maps between calls, so a writer serves one Write or WriteScene.
 */
#include "engine/scene/SceneWriter.h"

#include "engine/core/World.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

SceneWriter::SceneWriter(std::string source, bool keepOutside)
    : _archive(Archive::ForWriting(ArchiveMode::Scene, std::move(source))), _keepOutside(keepOutside) {
    // The archive keeps a pointer to this writer for its IdFor calls, so the writer has to stay at
    // the same address while it is in use.
    _archive.SetRefWriter(this);
}

// The numbering must match the positions WriteNode gives, since ids are placed by these pointers.
// Both skip what is being destroyed without counting it: of three components with the middle one
// going away, the others get /components/0 and /components/1.
void SceneWriter::Index(Object& o, const std::string& pointer) {
    _pointers[&o] = pointer;
    std::size_t k = 0;
    for (const auto& c : o.Components()) {
        if (c->IsDestroying()) continue;
        _pointers[c.get()] = pointer + "/components/" + std::to_string(k++);
    }
    std::size_t i = 0;
    for (Object* child : o.GetTransform().Children()) {
        if (child->IsDestroying()) continue;
        Index(*child, pointer + "/children/" + std::to_string(i++));
    }
}

bool SceneWriter::Write(Object& root, OrderedJson& out) {
    Index(root, "");
    out = OrderedJson::object();
    WriteNode(root, out, "", true);
    if (_archive.Failed()) return false;
    // Ids go in last because a target may be written before the first reference to it is met. The
    // root's pointer is "", which addresses out itself.
    for (const auto& [pointer, id] : _assigned) out[OrderedJson::json_pointer(pointer)]["id"] = id;
    return true;
}

bool SceneWriter::WriteScene(const std::vector<Object*>& roots, OrderedJson& out) {
    out = OrderedJson::object();
    OrderedJson& objects = out["objects"] = OrderedJson::array();
    // All roots are indexed before any is written, so an object in the first root can refer to one
    // in the last.
    for (std::size_t i = 0; i < roots.size(); ++i) Index(*roots[i], "/objects/" + std::to_string(i));
    for (std::size_t i = 0; i < roots.size(); ++i) {
        OrderedJson node = OrderedJson::object();
        WriteNode(*roots[i], node, "/objects/" + std::to_string(i), true);
        // On failure out keeps the nodes written so far, without ids, and is not to be used.
        if (_archive.Failed()) return false;
        objects.push_back(std::move(node));
    }
    for (const auto& [pointer, id] : _assigned) out[OrderedJson::json_pointer(pointer)]["id"] = id;
    return true;
}

void SceneWriter::WriteNode(Object& o, OrderedJson& j, const std::string& path, bool root) {
    j["name"] = o.Name();
    // Tag, layer and active are written only when they differ from the values a SceneBuilder node
    // starts with, so leaving them out loses nothing.
    if (o.Tag() != "Untagged") j["tag"] = o.Tag();
    if (o.Layer() != 0) j["layer"] = o.Layer();
    if (!o.ActiveSelf()) j["active"] = false;
    // A copy belongs to the scene it is made in; persistence is the original's own business.
    if (root && !_keepOutside && o.Persistent()) j["persistent"] = true;
    Transform& t = o.GetTransform();
    Vec3 position = t.LocalPosition();
    Vec3 euler = t.LocalEulerAngles();
    Vec3 scale = t.LocalScale();
    _archive.WriteValue(j["transform"]["position"], path + "/transform/position", position);
    _archive.WriteValue(j["transform"]["rotation"], path + "/transform/rotation", euler);
    _archive.WriteValue(j["transform"]["scale"], path + "/transform/scale", scale);

    // No member is added to j while this reference is in use, as that could move the array;
    // children are gathered apart and added at the end.
    OrderedJson& components = j["components"] = OrderedJson::array();
    for (const auto& c : o.Components()) {
        if (c->IsDestroying()) continue;
        const std::string cpath = path + "/components/" + std::to_string(components.size());
        const ComponentEntry* entry = ComponentRegistry::FindOf(c->Type());
        if (!entry) {
            _archive.FailAt(cpath, fmt::format("{} can't be stored: its type is not registered", c->ToString()));
            return;
        }
        OrderedJson& cj = components.emplace_back(OrderedJson::object());
        cj["type"] = entry->fullName;
        if (!c->Enabled()) cj["enabled"] = false;
        OrderedJson& fields = cj["fields"];
        _archive.AtOut(fields, cpath + "/fields", [&] { entry->fields(_archive, *c); });
        if (_archive.Failed()) return;
    }
    if (components.empty()) j.erase("components");

    OrderedJson children = OrderedJson::array();
    for (Object* child : t.Children()) {
        if (child->IsDestroying()) continue;
        OrderedJson cj = OrderedJson::object();
        WriteNode(*child, cj, path + "/children/" + std::to_string(children.size()), false);
        if (_archive.Failed()) return;
        children.push_back(std::move(cj));
    }
    if (!children.empty()) j["children"] = std::move(children);
}

// A component takes precedence over its object as the target. The first reference to something in
// the index makes its id, "ref1" and then "ref2", and later ones get the same id back. An object
// being destroyed was never indexed, so it counts as outside.
std::optional<std::string> SceneWriter::IdFor(Object* object, Component* component) {
    const void* key = component ? static_cast<const void*>(component) : static_cast<const void*>(object);
    if (!key) return std::nullopt;
    if (auto it = _ids.find(key); it != _ids.end()) return it->second;
    if (auto it = _pointers.find(key); it != _pointers.end()) {
        std::string id = "ref" + std::to_string(_ids.size() + 1);
        _ids.emplace(key, id);
        _assigned.emplace_back(it->second, id);
        return id;
    }
    if (_keepOutside) {
        // The index is the size of _outside before the entry is added, so it is the entry's own
        // position: the first outside target is "@0", and meeting it again gives "@0" without a
        // second entry.
        auto [it, added] = _outsideIndex.emplace(key, _outside.size());
        if (added)
            _outside.emplace_back(component ? component->GetAnchor() : object->GetAnchor());
        return "@" + std::to_string(it->second);
    }
    if (!_warnedOutside) {
        // Logged once per writer, with the path of the first such reference; later ones become
        // null silently.
        _warnedOutside = true;
        Log::Warning(fmt::format("{}: {}: a reference leaves the stored objects and is written as null",
                                 "scene data", _archive.Path()));
    }
    return std::nullopt;
}

}  // namespace engine
