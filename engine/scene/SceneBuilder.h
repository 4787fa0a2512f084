#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Anchor.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/scene/Archive.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

class Object;
class World;

// Turns object nodes of scene data into objects in two steps. Plan reads and checks everything
// (structure, types, fields, references) and makes the components detached from any object;
// only a plan without faults is built, so bad data leaves nothing half made in the world. Build
// makes the objects inside one creation batch, links references to the new copies and runs the
// storage callbacks before any OnCreate.
class SceneBuilder {
public:
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };

    // `nodes` is an array of object nodes at JSON path `path` (or a single node when `single`).
    // `outside` resolves "@index" references (instancing of live objects).
    static std::unique_ptr<SceneBuilder> Plan(const OrderedJson& nodes, bool single, std::string file, std::string path,
                                              const std::vector<detail::AnchorRef>* outside, std::string& error);

    // Creates the objects; the roots come back in order. A pose applies to the first root in world
    // space. Call inside a creation batch of the world (Build opens one of its own too).
    std::vector<Object*> Build(World& world, Object* parent, const std::optional<Pose>& pose = std::nullopt);

    // The same from a plan kept for building again and again: the planned components stay as they
    // are and each copy gets new ones with their fields copied (no JSON is read). Empty, with the
    // reason in `error`, when the components can't be copied; nothing is made then.
    std::vector<Object*> BuildCopy(World& world, Object* parent, const std::optional<Pose>& pose,
                                   std::string& error) const;
    // A copy of a live object tree, made as writing it to data and building that would make it,
    // without the data. Null with the reason in `error` when it can't be stored.
    static Object* CopyLive(Object& original, Object* parent, const std::optional<Pose>& pose, std::string& error);
    // Copies made by BuildCopy and CopyLive since the start.
    static std::uint64_t CopiesMade();

    std::size_t NodeCount() const { return _nodes.size(); }

private:
    struct PlannedComponent {
        const ComponentEntry* entry = nullptr;
        std::unique_ptr<Component> instance;
        Component* raw = nullptr;
        bool enabled = true;
        const OrderedJson* fields = nullptr;  // the data read, kept with the plan's template
    };
    struct Node {
        std::string name = "Object";
        std::string tag = "Untagged";
        int layer = 0;
        bool active = true;
        bool persistent = false;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
        int parent = -1;
        std::vector<PlannedComponent> components;
        std::vector<Component*> componentPtrs;
    };
    struct IdTarget {
        int node = -1;
        int component = -1;  // -1: the object itself
    };
    // A reference field of a planned component and what the data points it at.
    struct RefSlot {
        const void* slot;
        IdTarget target;
    };
    // One object to make from copied components (BuildCopy, CopyLive).
    struct CopyNode {
        const std::string* name;
        const std::string* tag;
        int layer;
        bool active;
        bool persistent;
        Vec3 position;
        Quat rotation;
        Vec3 scale;
        int parent;
        std::vector<PlannedComponent> components;
        std::vector<Component*> made;
    };
    class CopyRefs;
    static std::vector<Object*> MakeCopies(World& world, Object* parent, const std::optional<Pose>& pose,
                                           std::vector<CopyNode>& nodes, CopyRefs& refs, Archive& archive);

    SceneBuilder(std::string file, const std::vector<detail::AnchorRef>* outside);
    // These read the node at the archive's current path.
    void ParseNode(const OrderedJson& j, int parent);
    void ParseTransform(const OrderedJson& j, Node& node);
    void ParseComponent(const OrderedJson& j, int nodeIndex);
    // A member that was given (null: the value stays as it is), read under its key in the path.
    template <class T>
    void ReadMember(const OrderedJson* member, std::string_view key, T& into) {
        if (!member) return;
        Archive::PathScope at(_archive, key);
        _archive.ReadHere(*member, into);
    }
    void AddId(const OrderedJson& j, IdTarget target);
    void FailMember(const std::string& key, std::string_view message);
    void CheckReferences();
    bool OutsideTarget(const std::string& id, RefTarget& target, std::vector<Component*>& scratch) const;
    void Fail(const std::string& path, std::string_view message);

    std::string _file;
    const std::vector<detail::AnchorRef>* _outside;
    Archive _archive;
    std::vector<Node> _nodes;
    std::unordered_map<std::string, IdTarget> _ids;
    std::vector<RefSlot> _refSlots;  // sorted by slot
    std::size_t _componentCount = 0;
    bool _built = false;
};

}  // namespace engine
