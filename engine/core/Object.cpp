/*
 * Keeps an object's cached state in step with its place in the hierarchy and hands its components
 * to the world. The active flag is stored per object, copied to its components and pushed down the
 * subtree when it changes; persistence and scene id live on the root and are found by climbing the
 * parents. OnActiveChanged and RegisterComponent are called only once the fields set here are up
 * to date.
 */
#include "engine/core/Object.h"

#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {

Object::Object(World& world, std::string name)
    : _world(&world),
      _id(world._nextObjectId++),
      _name(std::move(name)),
      _anchor(detail::Anchor::Acquire(this, false)),
      _transform(*this) {}

Object::~Object() {
    // Components go first, while the object's other members still exist and its anchor still
    // points at it. The target is cleared before Release, because the anchor is not to be touched
    // once this hold is given up.
    _components.clear();
    _anchor->target = nullptr;
    _anchor->Release();
}

void Object::SetLayer(int layer) {
    if (layer < 0 || layer > 31) {
        Log::Warning(fmt::format("Layer {} of '{}' is outside 0-31; kept {}", layer, _name, _layer));
        return;
    }
    if (layer == _layer) return;
    _layer = layer;
    if (_transform._watchers) _transform.ReportPose();
}

void Object::RefreshActiveInHierarchy() {
    const Object* parent = _transform._parent;
    const bool now = _activeSelf && (!parent || parent->_activeInHierarchy);
    if (now == _activeInHierarchy) return;  // the subtree already agrees
    // Set before the recursion, because each child reads its parent's flag.
    _activeInHierarchy = now;
    _world->HookStateChanged();
    for (auto& c : _components) c->_objectActive = now;
    for (Object* child : _transform._children) child->RefreshActiveInHierarchy();
}

void Object::SetActive(bool active) {
    if (_activeSelf == active || _destroyed) return;
    const bool wasActive = ActiveInHierarchy();
    _activeSelf = active;
    RefreshActiveInHierarchy();
    const bool nowActive = ActiveInHierarchy();
    // Switching on a child of an inactive parent changes _activeSelf only, so no notice is sent.
    if (wasActive != nowActive) _world->OnActiveChanged(this, nowActive);
}

bool Object::Persistent() const {
    const Object* root = this;
    while (root->_transform._parent) root = root->_transform._parent;
    return root->_persistent;
}

void Object::SetPersistent(bool persistent) {
    Object* root = this;
    while (root->_transform._parent) root = root->_transform._parent;
    root->_persistent = persistent;
    root->_sceneId = persistent ? World::kPersistentScene : _world->ActiveSceneId();
}

int Object::SceneId() const {
    const Object* root = this;
    while (root->_transform._parent) root = root->_transform._parent;
    return root->_sceneId;
}

Component* Object::AddComponentInstance(std::unique_ptr<Component> component, const ComponentType& type) {
    if (!component) return nullptr;
    if (_destroyed) {
        // Its hooks would run on an object that is already gone, and nothing would free it in order.
        Log::Warning(fmt::format("{} was not added: '{}' is destroyed", type.fullName, _name));
        return nullptr;
    }
    Component* c = component.get();
    c->_object = this;
    // Kept by address, so the type record must outlive the component.
    c->_type = &type;
    c->_anchor = detail::Anchor::Acquire(c, true);
    c->_serial = _world->_nextSerial++;
    c->_objectActive = _activeInHierarchy;
    _world->HookStateChanged();
    _components.push_back(std::move(component));
    _world->AddToTypeLists(c);
    _world->RegisterComponent(c);
    return c;
}

void Object::Destroy() { _world->Destroy(this); }

}  // namespace engine
