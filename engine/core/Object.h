#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Anchor.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

class World;

// A scene object: name, tag, layer, active flag, transform and an ordered list of components.
// Objects are made and owned by the world; refer to them through Ref<Object> across frames.
class Object {
public:
    Object(World& world, std::string name);
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;
    ~Object();

    World& GetWorld() const { return *_world; }
    int InstanceId() const { return _id; }

    const std::string& Name() const { return _name; }
    void SetName(std::string name) { _name = std::move(name); }
    const std::string& Tag() const { return _tag; }
    void SetTag(std::string tag) { _tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return _tag == tag; }
    int Layer() const { return _layer; }
    void SetLayer(int layer);

    bool ActiveSelf() const { return _activeSelf; }
    // Kept up to date on every activation and re-parenting, so the frame loop reads one flag.
    bool ActiveInHierarchy() const { return _activeInHierarchy; }
    void SetActive(bool active);

    // Survives scene loads (applies to the object's root, as engines do).
    bool Persistent() const;
    void SetPersistent(bool persistent = true);
    int SceneId() const;
    bool IsDestroying() const { return _destroying; }

    Transform& GetTransform() { return _transform; }
    const Transform& GetTransform() const { return _transform; }

    template <class T, class... A>
    T* AddComponent(A&&... args);
    // The first component that is a T (a base or interface works too); null when none.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponents() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    // Components of the type in this object and its descendants, depth first, inactive ones
    // included on request.
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    const std::vector<std::unique_ptr<Component>>& Components() const { return _components; }
    // Adds an already constructed component (the scene loader's path). Runs the hooks as
    // AddComponent does.
    Component* AddComponentInstance(std::unique_ptr<Component> component, const ComponentType& type);

    // Deferred to the end of the frame.
    void Destroy();

    detail::Anchor* GetAnchor() const { return _anchor; }

private:
    friend class World;
    friend class Transform;
    friend class Component;

    // Recomputes the cached flag from the parent's, and the subtree's when it changed.
    void RefreshActiveInHierarchy();

    World* _world;
    int _id;
    std::string _name;
    std::string _tag = "Untagged";
    int _layer = 0;
    bool _activeSelf = true;
    bool _activeInHierarchy = true;
    bool _persistent = false;
    bool _destroying = false;
    bool _destroyed = false;
    int _sceneId = 0;
    detail::Anchor* _anchor;
    Transform _transform;
    std::vector<std::unique_ptr<Component>> _components;
};

// --- templates -------------------------------------------------------------------------------

template <class T, class... A>
T* Object::AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
    auto component = std::make_unique<T>(std::forward<A>(args)...);
    T* raw = component.get();
    if (!AddComponentInstance(std::move(component), ComponentTypeOf<T>())) return nullptr;
    return raw;
}

template <class T>
T* Object::GetComponent() const {
    for (const auto& c : _components) {
        if (c->_destroyed) continue;
        if constexpr (std::is_base_of_v<Component, T>) {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        } else {
            if (auto* t = dynamic_cast<T*>(c.get())) return t;
        }
    }
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponents() const {
    std::vector<T*> out;
    for (const auto& c : _components)
        if (!c->_destroyed)
            if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
}

template <class T>
T* Object::GetComponentInChildren(bool includeInactive) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (T* t = GetComponent<T>()) return t;
    for (Object* child : _transform.Children())
        if (T* t = child->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
}

template <class T>
std::vector<T*> Object::GetComponentsInChildren(bool includeInactive) const {
    std::vector<T*> out;
    if (!includeInactive && !ActiveInHierarchy()) return out;
    for (T* t : GetComponents<T>()) out.push_back(t);
    for (Object* child : _transform.Children()) {
        auto more = child->GetComponentsInChildren<T>(includeInactive);
        out.insert(out.end(), more.begin(), more.end());
    }
    return out;
}

template <class T>
T* Object::GetComponentInParent() const {
    for (const Object* o = this; o; o = o->_transform.ParentObject())
        if (T* t = o->GetComponent<T>()) return t;
    return nullptr;
}

template <class T>
T* Component::GetComponent() const {
    return _object->GetComponent<T>();
}

template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return _object->GetComponentsInChildren<T>(includeInactive);
}

}  // namespace engine
