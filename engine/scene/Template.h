#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Anchor.h"
#include "engine/scene/Archive.h"

namespace engine {

class Object;
class SceneBuilder;

// A tree of objects in data form, ready to be instanced: { "root": { object } }. Templates come
// from resource files (Resources::Load) or from live objects (FromObject, the path instancing of
// an existing object takes).
class Template {
public:
    Template(OrderedJson root, std::string source) : _root(std::move(root)), _source(std::move(source)) {}

    // The root object node.
    const OrderedJson& Root() const { return _root; }
    // File (or "copy of Name") named in messages.
    const std::string& Source() const { return _source; }

    // Parses and fully checks a template document; null with the reason when it's bad.
    static std::shared_ptr<Template> FromText(std::string_view text, std::string source, std::string& error);
    // The object tree as data. References to things outside the tree are kept only for instancing
    // in memory (KeepOutsideReferences); written to text they become null.
    static std::shared_ptr<Template> FromObject(Object& object, std::string& error, bool keepOutsideReferences = false);

    // { "root": ... }, indented for people when `indent` >= 0.
    std::string ToText(int indent = 2) const;

    // Targets of references that leave the tree, addressed as "@index" from the data.
    const std::vector<detail::AnchorRef>& OutsideTargets() const { return _outside; }

    // The checked plan of a template read from text, kept so that instancing copies from it
    // instead of reading the data again; null for others.
    const SceneBuilder* BuildPlan() const { return _plan.get(); }

private:
    OrderedJson _root;
    std::string _source;
    std::vector<detail::AnchorRef> _outside;
    std::shared_ptr<const SceneBuilder> _plan;
};

}  // namespace engine
