#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Anchor.h"
#include "engine/scene/Archive.h"

namespace engine {

class Object;
class Component;

// Writes a live object tree as an object node of scene data. References inside the tree become
// ids (given only to what is referenced); references that leave it are kept as "@index" entries
// of `outside` when asked (instancing in memory) and written as null otherwise.
class SceneWriter final : public ArchiveRefWriter {
public:
    SceneWriter(std::string source, bool keepOutside);

    // False with Error() set when something in the tree can't be stored.
    bool Write(Object& root, OrderedJson& out);
    // Several roots as { "objects": [...] }, with references between them kept.
    bool WriteScene(const std::vector<Object*>& roots, OrderedJson& out);
    const std::string& Error() const { return _archive.Error(); }
    std::vector<detail::AnchorRef>& Outside() { return _outside; }

    std::optional<std::string> IdFor(Object* object, Component* component) override;

private:
    void Index(Object& o, const std::string& pointer);
    void WriteNode(Object& o, OrderedJson& j, const std::string& path, bool root);

    Archive _archive;
    bool _keepOutside;
    std::unordered_map<const void*, std::string> _pointers;  // object or component -> JSON pointer
    std::unordered_map<const void*, std::string> _ids;
    std::vector<std::pair<std::string, std::string>> _assigned;  // pointer, id
    std::unordered_map<const void*, std::size_t> _outsideIndex;
    std::vector<detail::AnchorRef> _outside;
    bool _warnedOutside = false;
};

}  // namespace engine
