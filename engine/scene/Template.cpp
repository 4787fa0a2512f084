/*
 * Makes templates from text or from a live object and writes them back as text. FromText plans the
 * whole tree up front and keeps that plan with the data, while FromObject has a SceneWriter
 * produce the data and keeps the outside targets instead of a plan. Both return null with the
 * reason in error on failure.
 */
#include "engine/scene/Template.h"

#include "engine/core/Object.h"
#include "engine/scene/Json.h"
#include "engine/scene/SceneBuilder.h"
#include "engine/scene/SceneWriter.h"

namespace engine {

std::shared_ptr<Template> Template::FromText(std::string_view text, std::string source, std::string& error) {
    Json::Limits limits;
    limits.maxBytes = 64u << 20;
    limits.maxDepth = 256;
    auto doc = Json::Parse(text, source, limits, error);
    if (!doc) return nullptr;
    if (!doc->is_object()) {
        error = source + ": /: expected an object with a \"root\"";
        return nullptr;
    }
    for (auto it = doc->begin(); it != doc->end(); ++it)
        if (it.key() != "root") {
            error = fmt::format("{}: /{}: unknown member (a template has one \"root\" object)", source,
                                detail::EscapePointerToken(it.key()));
            return nullptr;
        }
    auto root = doc->find("root");
    if (root == doc->end()) {
        error = source + ": /: a template needs a \"root\" object";
        return nullptr;
    }
    // A full dry run: every type, field and reference is checked now, so a template that loads
    // can always be instanced. The plan is kept: copies are built from it.
    std::shared_ptr<const SceneBuilder> plan = SceneBuilder::Plan(*root, true, source, "/root", nullptr, error);
    if (!plan) return nullptr;
    // The move hands over the tree's storage, so nested field data the plan points at stays where
    // it is and lives on in the template; a copy would leave those pointers to data that dies with
    // doc. It comes after Plan, which still needs both root and source.
    auto t = std::make_shared<Template>(std::move(*root), std::move(source));
    t->_plan = std::move(plan);
    return t;
}

std::shared_ptr<Template> Template::FromObject(Object& object, std::string& error, bool keepOutsideReferences) {
    std::string source = "copy of " + object.Name();
    SceneWriter writer(source, keepOutsideReferences);
    OrderedJson root;
    if (!writer.Write(object, root)) {
        error = writer.Error();
        return nullptr;
    }
    auto t = std::make_shared<Template>(std::move(root), std::move(source));
    // The list moves over whole and in order, because "@0" in the data means its first entry.
    t->_outside = std::move(writer.Outside());
    return t;
}

std::string Template::ToText(int indent) const {
    OrderedJson doc = OrderedJson::object();
    doc["root"] = _root;
    return Json::Dump(doc, indent);
}

}  // namespace engine
