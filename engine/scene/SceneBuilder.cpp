/*
 * Turns JSON object trees into live objects in two stages. Plan checks the data and flattens it
 * into a list of nodes, parents before children, whose components are already constructed and
 * filled, but makes no objects in a world. Build then hands those very components to new objects,
 * once; BuildCopy clones them instead and leaves the plan as it was, and CopyLive makes the same
 * kind of node list from existing objects. In each case references between nodes are set after the
 * last object exists, and the after-load callbacks run last.
 */
#include "engine/scene/SceneBuilder.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "engine/core/World.h"

namespace engine {

namespace {
// The order matters: the enum in ParseNode indexes the found members by position in this list. A
// key added here needs its enumerator at the same place; the same holds for the component keys.
constexpr std::array<std::string_view, 9> kObjectKeys = {"name",   "tag",        "layer",    "active", "persistent",
                                                         "transform", "components", "children", "id"};
constexpr std::array<std::string_view, 4> kComponentKeys = {"type", "id", "enabled", "fields"};
// ParseTransform reads these by plain index: 0 position, 1 rotation, 2 scale.
constexpr std::array<std::string_view, 3> kTransformKeys = {"position", "rotation", "scale"};

// Gives a planned node's new object its pose, activity and components, whether the node was read
// from data or is a copy of a plan; `made` gets each component (null where the object refused it,
// so references to it stay empty).
template <class PlannedNode, class PlannedComponent>
void PlaceNode(Object& o, PlannedNode& n, const Object* parent, std::vector<PlannedComponent>& components,
               std::vector<Component*>& made) {
    Transform& t = o.GetTransform();
    t.SetLocalPosition(n.position);
    t.SetLocalRotation(n.rotation);
    t.SetLocalScale(n.scale);
    // Inactive before the components go on, so their creation waits for the first activation.
    if (!n.active) o.SetActive(false);
    // A root of the data that is placed under a given parent isn't a root in the world, so its
    // flag is dropped.
    if (n.persistent && n.parent < 0 && !parent) o.SetPersistent(true);
    for (std::size_t k = 0; k < components.size(); ++k) {
        PlannedComponent& pc = components[k];
        // Ownership of the instance goes to the object here; the planned component is left without
        // one.
        Component* c = o.AddComponentInstance(std::move(pc.instance), *pc.entry->type);
        made[k] = c;
        if (c && !pc.enabled) c->SetEnabled(false);
    }
}
}  // namespace

// `_file` must be declared before `_archive` in the class: members initialise in declaration
// order, and the archive is given the string by move. The `outside` list isn't copied and must
// outlive the builder, as Build looks into it again.
SceneBuilder::SceneBuilder(std::string file, const std::vector<detail::AnchorRef>* outside)
    : _file(file), _outside(outside), _archive(Archive::ForReading(ArchiveMode::Scene, std::move(file))) {
    _archive.AllowReferences(true);
}

void SceneBuilder::Fail(const std::string& path, std::string_view message) { _archive.FailAt(path, message); }

// With `single`, `nodes` is one object, otherwise an array of them. The plan keeps pointers into
// `nodes` for the fields of its components, so the JSON has to outlive any BuildCopy. On failure
// the result is null, `error` says why, and the components made so far go with the builder.
std::unique_ptr<SceneBuilder> SceneBuilder::Plan(const OrderedJson& nodes, bool single, std::string file,
                                                 std::string path, const std::vector<detail::AnchorRef>* outside,
                                                 std::string& error) {
    std::unique_ptr<SceneBuilder> b(new SceneBuilder(std::move(file), outside));
    try {
        // The archive's path is the one walked, so messages name the node without a path string
        // made for every member read.
        b->_archive.At(nodes, path, [&] {
            if (single) {
                b->ParseNode(nodes, -1);
            } else if (!nodes.is_array()) {
                b->_archive.Fail("expected an array of objects");
            } else {
                for (std::size_t i = 0; i < nodes.size() && !b->_archive.Failed(); ++i) {
                    Archive::PathScope at(b->_archive, i);
                    b->ParseNode(nodes[i], -1);
                }
            }
        });
        // Ids are checked after the whole tree is parsed, because a reference may name a node that
        // comes later in the data.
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

namespace {
// The members of a node by their place in `keys`, found in one pass; false with the unknown key
// when there is one.
template <std::size_t N>
bool Members(const OrderedJson& j, const std::array<std::string_view, N>& keys,
             std::array<const OrderedJson*, N>& found, const std::string*& unknown) {
    // Absent members stay null, which the callers take as "keep the default". For a transform with
    // just a "scale", found becomes {null, null, scale}.
    found.fill(nullptr);
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& key = it.key();
        const auto k = std::find(keys.begin(), keys.end(), key);
        if (k == keys.end()) {
            unknown = &key;
            return false;
        }
        found[static_cast<std::size_t>(k - keys.begin())] = &it.value();
    }
    return true;
}
}  // namespace

void SceneBuilder::FailMember(const std::string& key, std::string_view message) {
    Archive::PathScope at(_archive, key);
    _archive.Fail(message);
}

// Appends the node, then its subtree, depth first. A root with children B and C, where B has a
// child D, gives root 0, B 1, D 2, C 3 with parents -1, 0, 1, 0. A parent's index is thus always
// lower than its children's, which lets the builders make objects front to back.
void SceneBuilder::ParseNode(const OrderedJson& j, int parent) {
    if (!j.is_object()) return _archive.Fail("expected an object");
    std::array<const OrderedJson*, kObjectKeys.size()> m;
    const std::string* unknown = nullptr;
    if (!Members(j, kObjectKeys, m, unknown)) return FailMember(*unknown, "unknown member of an object");
    enum { kName, kTag, kLayer, kActive, kPersistent, kTransform, kComponents, kChildren, kId };

    const int index = static_cast<int>(_nodes.size());
    _nodes.emplace_back();
    _nodes.back().parent = parent;
    {
        // This reference must not outlive the block: parsing children appends to _nodes, which may
        // move the nodes in memory. Later steps use the index instead.
        Node& n = _nodes.back();
        ReadMember(m[kName], "name", n.name);
        ReadMember(m[kTag], "tag", n.tag);
        if (m[kLayer]) {
            // The scope stays open over the range check, so an out-of-range number is reported at
            // "layer" and not at the whole object.
            Archive::PathScope at(_archive, "layer");
            _archive.ReadHere(*m[kLayer], n.layer);
            if (!_archive.Failed() && (n.layer < 0 || n.layer > 31)) _archive.Fail("a layer is 0-31");
        }
        ReadMember(m[kActive], "active", n.active);
        if (m[kPersistent]) {
            Archive::PathScope at(_archive, "persistent");
            _archive.ReadHere(*m[kPersistent], n.persistent);
            // The engine keeps whole root trees across loads; a flag on a child would mark its root.
            if (!_archive.Failed() && n.persistent && parent >= 0) _archive.Fail("only root objects can be persistent");
        }
        if (m[kTransform] && !_archive.Failed()) {
            Archive::PathScope at(_archive, "transform");
            ParseTransform(*m[kTransform], n);
        }
    }
    if (_archive.Failed()) return;
    if (m[kId]) {
        Archive::PathScope at(_archive, "id");
        // Component -1 stands for the object itself; ParseComponent passes the component's place
        // in the node instead.
        AddId(*m[kId], IdTarget{index, -1});
    }
    if (_archive.Failed()) return;

    if (const OrderedJson* components = m[kComponents]) {
        Archive::PathScope at(_archive, "components");
        if (!components->is_array()) return _archive.Fail("expected an array of components");
        for (std::size_t i = 0; i < components->size() && !_archive.Failed(); ++i) {
            Archive::PathScope item(_archive, i);
            ParseComponent((*components)[i], index);
        }
    }
    if (const OrderedJson* children = m[kChildren]; children && !_archive.Failed()) {
        Archive::PathScope at(_archive, "children");
        if (!children->is_array()) return _archive.Fail("expected an array of objects");
        for (std::size_t i = 0; i < children->size() && !_archive.Failed(); ++i) {
            Archive::PathScope item(_archive, i);
            ParseNode((*children)[i], index);
        }
    }
}

void SceneBuilder::ParseTransform(const OrderedJson& j, Node& n) {
    if (!j.is_object()) return _archive.Fail("expected an object");
    std::array<const OrderedJson*, kTransformKeys.size()> m;
    const std::string* unknown = nullptr;
    if (!Members(j, kTransformKeys, m, unknown)) return FailMember(*unknown, "unknown member of a transform");
    ReadMember(m[0], "position", n.position);
    ReadMember(m[1], "rotation", n.rotation);
    ReadMember(m[2], "scale", n.scale);
}

// The fields are read straight into a fresh instance, which joins the node only when all of it was
// good. After a fault it is destroyed on return, and the failed archive makes Plan give up the
// whole builder.
void SceneBuilder::ParseComponent(const OrderedJson& j, int nodeIndex) {
    if (!j.is_object()) return _archive.Fail("expected an object");
    std::array<const OrderedJson*, kComponentKeys.size()> m;
    const std::string* unknown = nullptr;
    if (!Members(j, kComponentKeys, m, unknown)) return FailMember(*unknown, "unknown member of a component");
    enum { kType, kId, kEnabled, kFields };
    const OrderedJson* type = m[kType];
    if (!type) return _archive.Fail("a component needs a \"type\"");
    if (!type->is_string()) return FailMember("type", "expected the name of a component type");
    std::string why;
    const ComponentEntry* entry = ComponentRegistry::Find(type->get_ref<const std::string&>(), why);
    if (!entry) return FailMember("type", why);

    PlannedComponent pc;
    pc.entry = entry;
    ReadMember(m[kEnabled], "enabled", pc.enabled);
    if (_archive.Failed()) return;
    pc.instance = entry->create();
    // Stays valid when pc is moved into the node below: the owning pointer moves, the component
    // itself doesn't.
    pc.raw = pc.instance.get();
    // Without "fields" the component's field function still runs, on an empty object, so a
    // component is read the same way in both cases. It is static because the plan keeps the
    // pointer.
    static const OrderedJson kNoFields = OrderedJson::object();
    pc.fields = m[kFields] ? m[kFields] : &kNoFields;
    {
        Archive::PathScope at(_archive, "fields");
        _archive.AtHere(*pc.fields, [&] { entry->fields(_archive, *pc.instance); });
    }
    if (_archive.Failed()) return;

    // The node is looked up by index. Both lists grow together, so position ci means the same
    // component in each; Build later overwrites componentPtrs with what the objects accepted.
    Node& n = _nodes[static_cast<std::size_t>(nodeIndex)];
    const int ci = static_cast<int>(n.components.size());
    n.componentPtrs.push_back(pc.raw);
    n.components.push_back(std::move(pc));
    ++_componentCount;
    if (m[kId]) {
        Archive::PathScope at(_archive, "id");
        AddId(*m[kId], IdTarget{nodeIndex, ci});
    }
}

// Objects and components share one set of ids, so an object and a component in the same data can't
// both be "door".
void SceneBuilder::AddId(const OrderedJson& j, IdTarget target) {
    if (!j.is_string() || j.get_ref<const std::string&>().empty())
        return _archive.Fail("expected a non-empty id string");
    const auto& id = j.get_ref<const std::string&>();
    if (id[0] == '@') return _archive.Fail("ids starting with '@' are reserved");
    if (!_ids.emplace(id, target).second) _archive.Fail(fmt::format("duplicate id '{}'", id));
}

// Resolves "@n" to entry n of the outside list: "@12" needs at least 13 entries. True means the id
// has that form and is in range, even if its target is gone, in which case `target` is empty. When
// an object is found, `target` points into `scratch`, so it holds until the next call with the
// same vector.
bool SceneBuilder::OutsideTarget(const std::string& id, RefTarget& target, std::vector<Component*>& scratch) const {
    if (!_outside || id.size() < 2 || id[0] != '@') return false;
    std::size_t index = 0;
    for (std::size_t i = 1; i < id.size(); ++i) {
        // Checking the index before it is multiplied keeps it from overflowing on long digit
        // strings: with 3 entries, "@99999" stops at the second digit, as 9 > 3.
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

// Tries each reference without storing it, so that a wrong id or type fails the plan before
// objects are made. No object of this file exists yet, so the target carries just the planned
// components. Along the way it notes which field points at which node, for BuildCopy.
void SceneBuilder::CheckReferences() {
    std::vector<Component*> scratch;
    _refSlots.clear();
    bool outside = false;
    for (const PendingRef& r : _archive.PendingRefs()) {
        RefTarget t;
        if (OutsideTarget(r.id, t, scratch)) {
            // An anchor whose target is gone is accepted untested, and Build leaves that field
            // alone.
            if ((t.object || t.component) && !r.set(t, false))
                return Fail(r.path, fmt::format("'{}' is not a {}", r.id, r.expected));
            outside = true;
            continue;
        }
        auto it = _ids.find(r.id);
        if (it == _ids.end()) return Fail(r.path, fmt::format("no object or component with id '{}' in this file", r.id));
        const Node& n = _nodes[static_cast<std::size_t>(it->second.node)];
        t.component = it->second.component >= 0 ? n.componentPtrs[static_cast<std::size_t>(it->second.component)] : nullptr;
        t.components = &n.componentPtrs;
        if (!r.set(t, false)) return Fail(r.path, fmt::format("'{}' is not a {}", r.id, r.expected));
        if (r.slot) _refSlots.push_back({r.slot, it->second});
    }
    // A plan that reaches outside its file is built the one way only.
    if (outside) _refSlots.clear();
    // Redirect finds slots by binary search, which needs this order.
    std::sort(_refSlots.begin(), _refSlots.end(), [](const RefSlot& a, const RefSlot& b) { return a.slot < b.slot; });
}

// --- copies ----------------------------------------------------------------------------------

namespace {
// Counts finished MakeCopies calls, not objects: copying a tree of five adds one.
std::uint64_t g_copiesMade = 0;
}

std::uint64_t SceneBuilder::CopiesMade() { return g_copiesMade; }

// Collects the reference fields of a copy that point into the copied tree, to be pointed at the
// new objects once they exist.
class SceneBuilder::CopyRefs final : public CloneRefs {
public:
    // `slot` is the field in the new component; `apply` points it at the object or component made
    // for `target`.
    struct Deferred {
        void* slot;
        RefApply apply;
        IdTarget target;
    };
    // Plans: the planned slot tells the target. Live trees: the target itself, if it is inside.
    const std::vector<RefSlot>* planSlots = nullptr;
    std::vector<std::pair<const void*, IdTarget>> inside;  // sorted by address
    std::vector<Deferred> deferred;

    // Works in one of two ways. A planned field hasn't been pointed at anything, so its own
    // address is looked up in the plan's slots. A live field has a real target, which is looked up
    // among the copied objects and components. Fields found in neither table aren't deferred.
    void Redirect(const void* sourceSlot, Object* object, Component* component, void* slot, RefApply apply) override {
        if (planSlots) {
            auto it = std::lower_bound(planSlots->begin(), planSlots->end(), sourceSlot,
                                       [](const RefSlot& r, const void* s) { return r.slot < s; });
            if (it != planSlots->end() && it->slot == sourceSlot) deferred.push_back({slot, apply, it->target});
            return;
        }
        // `inside` was filled from Object and Component pointers, and the key is made from the
        // same two types. A pointer to a derived class could have another address and miss.
        const void* key = component ? static_cast<const void*>(component) : static_cast<const void*>(object);
        if (!key) return;
        auto it = std::lower_bound(inside.begin(), inside.end(), key,
                                   [](const std::pair<const void*, IdTarget>& e, const void* k) { return e.first < k; });
        if (it != inside.end() && it->first == key) deferred.push_back({slot, apply, it->second});
    }
};

// The common end of BuildCopy and CopyLive. `nodes` must list parents before children, and `refs`
// must hold the deferred fields of exactly these nodes, since targets are indexes into the list.
// Gives back the objects that have no parent in the list.
std::vector<Object*> SceneBuilder::MakeCopies(World& world, Object* parent, const std::optional<Pose>& pose,
                                              std::vector<CopyNode>& nodes, CopyRefs& refs, Archive& archive) {
    std::vector<Object*> roots;
    std::vector<Object*> made(nodes.size(), nullptr);
    // Stays open until the return, so that creation, pose, references and after-load callbacks all
    // fall into one batch.
    World::Batch batch(world);
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        CopyNode& n = nodes[i];
        Object* p = n.parent >= 0 ? made[static_cast<std::size_t>(n.parent)] : parent;
        Object* o = world.CreateObject(*n.name, p);
        made[i] = o;
        if (n.parent < 0) roots.push_back(o);
        o->SetTag(*n.tag);
        o->SetLayer(n.layer);
        // PlaceNode writes by index and doesn't grow the list, so it needs its full size first.
        n.made.assign(n.components.size(), nullptr);
        PlaceNode(*o, n, parent, n.components, n.made);
    }
    // Replaces position and rotation of the first root only. Its scale, and all of any further
    // roots, stay as listed.
    if (pose && !roots.empty()) {
        roots.front()->GetTransform().SetPosition(pose->position);
        roots.front()->GetTransform().SetRotation(pose->rotation);
    }
    // Runs after the loop because a field in node 0 may point at node 3. Where an object refused
    // the component, the target's component is null.
    for (const CopyRefs::Deferred& d : refs.deferred) {
        const CopyNode& n = nodes[static_cast<std::size_t>(d.target.node)];
        RefTarget t;
        t.object = made[static_cast<std::size_t>(d.target.node)];
        t.component = d.target.component >= 0 ? n.made[static_cast<std::size_t>(d.target.component)] : nullptr;
        t.components = &n.made;
        d.apply(d.slot, t);
    }
    archive.RunAfterLoad();
    ++g_copiesMade;
    return roots;
}

// Every component is cloned before the world is touched, so a failure leaves no half-made tree
// behind. A plan of an empty array also gives an empty list, so `error` is what tells the two
// apart.
std::vector<Object*> SceneBuilder::BuildCopy(World& world, Object* parent, const std::optional<Pose>& pose,
                                             std::string& error) const {
    CopyRefs refs;
    refs.planSlots = &_refSlots;
    Archive archive = Archive::ForCloning(_file, false, &refs);
    archive.ReserveForCopying(_componentCount);
    std::vector<CopyNode> nodes(_nodes.size());
    try {
        for (std::size_t i = 0; i < _nodes.size(); ++i) {
            const Node& from = _nodes[i];
            CopyNode& n = nodes[i];
            // Name and tag are borrowed from the plan, not copied; `nodes` is gone before the plan
            // can be.
            n.name = &from.name;
            n.tag = &from.tag;
            n.layer = from.layer;
            n.active = from.active;
            n.persistent = from.persistent;
            n.position = from.position;
            n.rotation = from.rotation;
            n.scale = from.scale;
            n.parent = from.parent;
            n.components.resize(from.components.size());
            for (std::size_t k = 0; k < from.components.size(); ++k) {
                const PlannedComponent& planned = from.components[k];
                PlannedComponent& pc = n.components[k];
                pc.entry = planned.entry;
                pc.enabled = planned.enabled;
                pc.instance = planned.entry->create();
                // Gives the archive the JSON that the component was read from, for the clone that
                // follows.
                archive.SetCloneNode(planned.fields);
                planned.entry->clone(archive, *pc.instance, *planned.raw);
                if (archive.Failed()) {
                    error = archive.Error();
                    return {};
                }
            }
        }
    } catch (const std::exception& e) {
        error = fmt::format("{}: copying failed: {}", _file, e.what());
        return {};
    }
    return MakeCopies(world, parent, pose, nodes, refs, archive);
}

namespace {
// The live tree in the order the data would list it: an object, then its children, depth first;
// objects and components on their way out are left out, as a writer leaves them out.
void ListLive(Object& o, int parent, std::vector<std::pair<Object*, int>>& out) {
    const int index = static_cast<int>(out.size());
    out.emplace_back(&o, parent);
    for (Object* child : o.GetTransform().Children())
        if (!child->IsDestroying()) ListLive(*child, index, out);
}
}  // namespace

// Goes over the tree twice: first to give every object and component its place, then to clone, as
// a field may refer to something later in the tree. Null with `error` on failure, before a new
// object is made. The copy goes into the original's world, under `parent` if there is one.
Object* SceneBuilder::CopyLive(Object& original, Object* parent, const std::optional<Pose>& pose, std::string& error) {
    const std::string source = "copy of " + original.Name();
    std::vector<std::pair<Object*, int>> live;
    // The list is complete before anything is created, so a `parent` inside the original doesn't
    // make the copy include itself.
    ListLive(original, -1, live);
    CopyRefs refs;
    std::vector<CopyNode> nodes(live.size());
    for (std::size_t i = 0; i < live.size(); ++i) {
        Object& o = *live[i].first;
        refs.inside.emplace_back(&o, IdTarget{static_cast<int>(i), -1});
        // Counts only the components that will be copied. For A, B on its way out, and C, the
        // places are A 0 and C 1. The cloning loop below skips by the same test; if the two
        // differed, references would land on the wrong component.
        int k = 0;
        for (const auto& c : o.Components())
            if (!c->IsDestroying()) refs.inside.emplace_back(c.get(), IdTarget{static_cast<int>(i), k++});
    }
    // Sorted by address for the binary search in Redirect, so it has to be done before the first
    // clone.
    std::sort(refs.inside.begin(), refs.inside.end(),
              [](const std::pair<const void*, IdTarget>& a, const std::pair<const void*, IdTarget>& b) { return a.first < b.first; });
    Archive archive = Archive::ForCloning(source, true, &refs);
    try {
        for (std::size_t i = 0; i < live.size(); ++i) {
            Object& o = *live[i].first;
            CopyNode& n = nodes[i];
            const Transform& t = o.GetTransform();
            n.name = &o.Name();
            n.tag = &o.Tag();
            n.layer = o.Layer();
            n.active = o.ActiveSelf();
            n.persistent = false;  // a copy belongs to the scene it is made in
            n.position = t.LocalPosition();
            n.rotation = math::Euler(t.LocalEulerAngles());  // stored as Euler angles
            n.scale = t.LocalScale();
            n.parent = live[i].second;
            for (const auto& c : o.Components()) {
                if (c->IsDestroying()) continue;
                // One unregistered component type fails the whole copy; it isn't silently left
                // out.
                const ComponentEntry* entry = ComponentRegistry::FindOf(c->Type());
                if (!entry) {
                    error = fmt::format("{}: {} can't be stored: its type is not registered", source, c->ToString());
                    return nullptr;
                }
                PlannedComponent& pc = n.components.emplace_back();
                pc.entry = entry;
                pc.enabled = c->Enabled();
                pc.instance = entry->create();
                // A live component has no JSON behind it.
                archive.SetCloneNode(nullptr);
                entry->clone(archive, *pc.instance, *c);
                if (archive.Failed()) {
                    error = archive.Error();
                    return nullptr;
                }
            }
        }
    } catch (const std::exception& e) {
        error = fmt::format("{}: copying failed: {}", source, e.what());
        return nullptr;
    }
    auto roots = MakeCopies(original.GetWorld(), parent, pose, nodes, refs, archive);
    // Only the original is listed with parent -1, so there is one root.
    return roots.empty() ? nullptr : roots.front();
}

// Uses the plan up: the components move to the new objects, and a second call gives an empty list
// without an error.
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
        // componentPtrs now takes what each object accepted, null for a refused component, and the
        // references below are resolved from it.
        PlaceNode(*o, n, parent, n.components, n.componentPtrs);
    }
    if (pose && !roots.empty()) {
        roots.front()->GetTransform().SetPosition(pose->position);
        roots.front()->GetTransform().SetRotation(pose->rotation);
    }
    std::vector<Component*> scratch;
    for (const PendingRef& r : _archive.PendingRefs()) {
        RefTarget t;
        // Looked up afresh, because an outside target may have gone since Plan checked it; its
        // field is then not set.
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
        // The second argument is what differs from CheckReferences: there the target was tried,
        // here it is stored.
        r.set(t, true);
    }
    // Comes last, so the callbacks find every object made and every reference set.
    _archive.RunAfterLoad();
    return roots;
}

}  // namespace engine
