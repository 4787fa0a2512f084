#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <array>

#include "engine/core/World.h"

namespace engine {

namespace {
constexpr std::array<std::string_view, 9> kObjectKeys = {"name",   "tag",        "layer",    "active", "persistent",
                                                         "transform", "components", "children", "id"};
constexpr std::array<std::string_view, 4> kComponentKeys = {"type", "id", "enabled", "fields"};
constexpr std::array<std::string_view, 3> kTransformKeys = {"position", "rotation", "scale"};

template <std::size_t N>
bool Known(const std::array<std::string_view, N>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

std::string Join(const std::string& path, std::string_view token) {
    return path + "/" + detail::EscapePointerToken(token);
}
std::string Join(const std::string& path, std::size_t index) { return path + "/" + std::to_string(index); }
}  // namespace

SceneBuilder::SceneBuilder(std::string file, const std::vector<detail::AnchorRef>* outside)
    : _file(file), _outside(outside), _archive(Archive::ForReading(ArchiveMode::Scene, std::move(file))) {
    _archive.AllowReferences(true);
}

void SceneBuilder::Fail(const std::string& path, std::string_view message) { _archive.FailAt(path, message); }

std::unique_ptr<SceneBuilder> SceneBuilder::Plan(const OrderedJson& nodes, bool single, std::string file,
                                                 std::string path, const std::vector<detail::AnchorRef>* outside,
                                                 std::string& error) {
    std::unique_ptr<SceneBuilder> b(new SceneBuilder(std::move(file), outside));
    try {
        if (single) {
            b->ParseNode(nodes, path, -1);
        } else if (!nodes.is_array()) {
            b->Fail(path, "expected an array of objects");
        } else {
            for (std::size_t i = 0; i < nodes.size() && !b->_archive.Failed(); ++i)
                b->ParseNode(nodes[i], Join(path, i), -1);
        }
        if (!b->_archive.Failed()) b->CheckReferences();
    } catch (const std::exception& e) {
        // A component's constructor or Fields threw: the data can't be built.
        b->Fail(path, fmt::format("reading failed: {}", e.what()));
    }
    if (b->_archive.Failed()) {
        error = b->_archive.Error();
        return nullptr;
    }
    return b;
}

void SceneBuilder::ParseNode(const OrderedJson& j, const std::string& path, int parent) {
    if (!j.is_object()) return Fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!Known(kObjectKeys, it.key())) return Fail(Join(path, it.key()), "unknown member of an object");

    const int index = static_cast<int>(_nodes.size());
    _nodes.emplace_back();
    _nodes.back().parent = parent;
    {
        Node& n = _nodes.back();
        if (auto it = j.find("name"); it != j.end()) _archive.ReadValue(*it, Join(path, "name"), n.name);
        if (auto it = j.find("tag"); it != j.end()) _archive.ReadValue(*it, Join(path, "tag"), n.tag);
        if (auto it = j.find("layer"); it != j.end()) {
            _archive.ReadValue(*it, Join(path, "layer"), n.layer);
            if (!_archive.Failed() && (n.layer < 0 || n.layer > 31)) Fail(Join(path, "layer"), "a layer is 0-31");
        }
        if (auto it = j.find("active"); it != j.end()) _archive.ReadValue(*it, Join(path, "active"), n.active);
        if (auto it = j.find("persistent"); it != j.end()) {
            _archive.ReadValue(*it, Join(path, "persistent"), n.persistent);
            // The engine keeps whole root trees across loads; a flag on a child would mark its root.
            if (!_archive.Failed() && n.persistent && parent >= 0)
                Fail(Join(path, "persistent"), "only root objects can be persistent");
        }
        if (auto it = j.find("transform"); it != j.end()) ParseTransform(*it, Join(path, "transform"), n);
    }
    if (_archive.Failed()) return;
    if (auto it = j.find("id"); it != j.end()) AddId(*it, Join(path, "id"), IdTarget{index, -1});
    if (_archive.Failed()) return;

    if (auto it = j.find("components"); it != j.end()) {
        const std::string cpath = Join(path, "components");
        if (!it->is_array()) return Fail(cpath, "expected an array of components");
        for (std::size_t i = 0; i < it->size() && !_archive.Failed(); ++i) ParseComponent((*it)[i], Join(cpath, i), index);
    }
    if (auto it = j.find("children"); it != j.end() && !_archive.Failed()) {
        const std::string kpath = Join(path, "children");
        if (!it->is_array()) return Fail(kpath, "expected an array of objects");
        for (std::size_t i = 0; i < it->size() && !_archive.Failed(); ++i) ParseNode((*it)[i], Join(kpath, i), index);
    }
}

void SceneBuilder::ParseTransform(const OrderedJson& j, const std::string& path, Node& n) {
    if (!j.is_object()) return Fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!Known(kTransformKeys, it.key())) return Fail(Join(path, it.key()), "unknown member of a transform");
    if (auto it = j.find("position"); it != j.end()) _archive.ReadValue(*it, Join(path, "position"), n.position);
    if (auto it = j.find("rotation"); it != j.end()) _archive.ReadValue(*it, Join(path, "rotation"), n.rotation);
    if (auto it = j.find("scale"); it != j.end()) _archive.ReadValue(*it, Join(path, "scale"), n.scale);
}

void SceneBuilder::ParseComponent(const OrderedJson& j, const std::string& path, int nodeIndex) {
    if (!j.is_object()) return Fail(path, "expected an object");
    for (auto it = j.begin(); it != j.end(); ++it)
        if (!Known(kComponentKeys, it.key())) return Fail(Join(path, it.key()), "unknown member of a component");
    auto type = j.find("type");
    if (type == j.end()) return Fail(path, "a component needs a \"type\"");
    if (!type->is_string()) return Fail(Join(path, "type"), "expected the name of a component type");
    std::string why;
    const ComponentEntry* entry = ComponentRegistry::Find(type->get_ref<const std::string&>(), why);
    if (!entry) return Fail(Join(path, "type"), why);

    PlannedComponent pc;
    pc.entry = entry;
    if (auto it = j.find("enabled"); it != j.end()) _archive.ReadValue(*it, Join(path, "enabled"), pc.enabled);
    if (_archive.Failed()) return;
    pc.instance = entry->create();
    pc.raw = pc.instance.get();
    static const OrderedJson kNoFields = OrderedJson::object();
    auto fields = j.find("fields");
    _archive.At(fields == j.end() ? kNoFields : *fields, Join(path, "fields"),
                [&] { entry->fields(_archive, *pc.instance); });
    if (_archive.Failed()) return;

    Node& n = _nodes[static_cast<std::size_t>(nodeIndex)];
    const int ci = static_cast<int>(n.components.size());
    n.componentPtrs.push_back(pc.raw);
    n.components.push_back(std::move(pc));
    if (auto it = j.find("id"); it != j.end()) AddId(*it, Join(path, "id"), IdTarget{nodeIndex, ci});
}

void SceneBuilder::AddId(const OrderedJson& j, const std::string& path, IdTarget target) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty()) return Fail(path, "expected a non-empty id string");
    const auto& id = j.get_ref<const std::string&>();
    if (id[0] == '@') return Fail(path, "ids starting with '@' are reserved");
    if (!_ids.emplace(id, target).second) Fail(path, fmt::format("duplicate id '{}'", id));
}

bool SceneBuilder::OutsideTarget(const std::string& id, RefTarget& target, std::vector<Component*>& scratch) const {
    if (!_outside || id.size() < 2 || id[0] != '@') return false;
    std::size_t index = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        if (id[i] < '0' || id[i] > '9' || index > _outside->size()) return false;
        index = index * 10 + static_cast<std::size_t>(id[i] - '0');
    }
    if (index >= _outside->size()) return false;
    const detail::AnchorRef& a = (*_outside)[index];
    target = RefTarget{};
    if (!a.Alive()) return true;  // gone since it was written: stays null
    if (a.get()->isComponent) {
        target.component = static_cast<Component*>(a.Target());
        target.object = &target.component->GetObject();
    } else {
        target.object = static_cast<Object*>(a.Target());
        scratch.clear();
        for (const auto& c : target.object->Components()) scratch.push_back(c.get());
        target.components = &scratch;
    }
    return true;
}

void SceneBuilder::CheckReferences() {
    std::vector<Component*> scratch;
    for (const PendingRef& r : _archive.PendingRefs()) {
        RefTarget t;
        if (OutsideTarget(r.id, t, scratch)) {
            if ((t.object || t.component) && !r.set(t, false))
                return Fail(r.path, fmt::format("'{}' is not a {}", r.id, r.expected));
            continue;
        }
        auto it = _ids.find(r.id);
        if (it == _ids.end()) return Fail(r.path, fmt::format("no object or component with id '{}' in this file", r.id));
        const Node& n = _nodes[static_cast<std::size_t>(it->second.node)];
        t.component = it->second.component >= 0 ? n.componentPtrs[static_cast<std::size_t>(it->second.component)] : nullptr;
        t.components = &n.componentPtrs;
        if (!r.set(t, false)) return Fail(r.path, fmt::format("'{}' is not a {}", r.id, r.expected));
    }
}

std::vector<Object*> SceneBuilder::Build(World& world, Object* parent, const std::optional<Pose>& pose) {
    std::vector<Object*> roots;
    if (_built) return roots;  // the components have been handed out
    _built = true;
    std::vector<Object*> made(_nodes.size(), nullptr);
    World::Batch batch(world);
    for (std::size_t i = 0; i < _nodes.size(); ++i) {
        Node& n = _nodes[i];
        Object* p = n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)] : parent;
        Object* o = world.CreateObject(n.name, p);
        made[i] = o;
        if (n.parent < 0) roots.push_back(o);
        o->SetTag(n.tag);
        o->SetLayer(n.layer);
        Transform& t = o->GetTransform();
        t.SetLocalPosition(n.position);
        t.SetLocalRotation(n.rotation);
        t.SetLocalScale(n.scale);
        // Inactive before the components go on, so their creation waits for the first activation.
        if (!n.active) o->SetActive(false);
        if (n.persistent && n.parent < 0 && !parent) o->SetPersistent(true);
        for (std::size_t k = 0; k < n.components.size(); ++k) {
            PlannedComponent& pc = n.components[k];
            Component* c = o->AddComponentInstance(std::move(pc.instance), *pc.entry->type);
            n.componentPtrs[k] = c;  // null if refused: references to it stay empty
            if (c && !pc.enabled) c->SetEnabled(false);
        }
    }
    if (pose && !roots.empty()) {
        roots.front()->GetTransform().SetPosition(pose->position);
        roots.front()->GetTransform().SetRotation(pose->rotation);
    }
    std::vector<Component*> scratch;
    for (const PendingRef& r : _archive.PendingRefs()) {
        RefTarget t;
        if (OutsideTarget(r.id, t, scratch)) {
            if (t.object || t.component) r.set(t, true);
            continue;
        }
        auto it = _ids.find(r.id);
        if (it == _ids.end()) continue;  // checked by Plan
        const Node& n = _nodes[static_cast<std::size_t>(it->second.node)];
        t.object = made[static_cast<std::size_t>(it->second.node)];
        t.component = it->second.component >= 0 ? n.componentPtrs[static_cast<std::size_t>(it->second.component)] : nullptr;
        t.components = &n.componentPtrs;
        r.set(t, true);
    }
    _archive.RunAfterLoad();
    return roots;
}

}  // namespace engine
