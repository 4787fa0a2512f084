#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Anchor.h"
#include "engine/core/Function.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {

class Object;
class Transform;
class World;
class Collider;

// Base of everything attached to an object. Override only the hooks you need; the loop calls
// only the hooks a type overrides. Hooks are public so the engine can tell which are overridden.
class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    virtual void OnCreate() {}
    virtual void OnEnabled() {}
    virtual void OnFirstFrame() {}
    virtual void OnFrame() {}
    virtual void OnLateFrame() {}
    virtual void OnDisabled() {}
    virtual void OnDestroyed() {}
    virtual void OnVolumeEntered(Collider& /*other*/) {}
    virtual void OnVolumeExited(Collider& /*other*/) {}
    virtual void OnAppQuit() {}
    virtual void OnAppPause(bool /*paused*/) {}

    Object& GetObject() const { return *_object; }
    // On an object (a component read from data is not until the builder places it).
    bool Attached() const { return _object != nullptr; }
    Transform& GetTransform() const;
    World& GetWorld() const;
    const ComponentType& Type() const { return *_type; }
    std::uint64_t CreationSerial() const { return _serial; }

    bool Enabled() const { return _enabled; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;
    bool IsDestroying() const { return _destroying; }
    bool Created() const { return _created; }

    // Forwarders to the object.
    template <class T>
    T* GetComponent() const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    const std::string& Name() const;
    const std::string& Tag() const;
    bool CompareTag(std::string_view tag) const;

    // "ObjectName (Ns.Type)" for messages.
    std::string ToString() const;

    // Routines hosted here: the first step runs at once, the rest are stepped by the world. They
    // stop when the object is deactivated or destroyed. Refused (with a warning) on an inactive
    // object.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRunning(RoutineHandle handle) const;

    // Delayed calls by name, after seconds of game time; cancelled when this component goes.
    void Invoke(std::string_view name, double seconds, Function<void()> call);
    void CancelInvoke(std::string_view name);
    void CancelAllInvokes();
    bool IsInvoking(std::string_view name) const;

    detail::Anchor* GetAnchor() const { return _anchor; }

private:
    friend class Object;
    friend class World;
    friend class RoutineScheduler;
    friend class Transform;

    Object* _object = nullptr;
    Component* _nextPoseWatcher = nullptr;  // the next watcher of the same transform
    const ComponentType* _type = nullptr;
    detail::Anchor* _anchor = nullptr;
    std::uint64_t _serial = 0;
    int _routineCount = 0;
    bool _enabled = true;
    bool _created = false;          // OnCreate has run
    bool _enabledNotified = false;  // OnEnabled has run without a matching OnDisabled
    bool _started = false;          // OnFirstFrame has run
    bool _dormant = false;          // waits for its first frame off the world's lists, till it can run
    bool _objectActive = false;     // the object's ActiveInHierarchy, kept here for the frame loop
    bool _destroying = false;
    bool _destroyed = false;
};

template <class T>
std::uint32_t HookMaskOf() {
    static_assert(std::is_base_of_v<Component, T>);
    std::uint32_t m = 0;
    // A type overrides a hook when lookup of the name finds a member of a class other than Component.
    if constexpr (!std::is_same_v<decltype(&T::OnCreate), decltype(&Component::OnCreate)>) m |= kHookCreate;
    if constexpr (!std::is_same_v<decltype(&T::OnEnabled), decltype(&Component::OnEnabled)>) m |= kHookEnabled;
    if constexpr (!std::is_same_v<decltype(&T::OnFirstFrame), decltype(&Component::OnFirstFrame)>) m |= kHookFirstFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnFrame), decltype(&Component::OnFrame)>) m |= kHookFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnLateFrame), decltype(&Component::OnLateFrame)>) m |= kHookLateFrame;
    if constexpr (!std::is_same_v<decltype(&T::OnDisabled), decltype(&Component::OnDisabled)>) m |= kHookDisabled;
    if constexpr (!std::is_same_v<decltype(&T::OnDestroyed), decltype(&Component::OnDestroyed)>) m |= kHookDestroyed;
    if constexpr (!std::is_same_v<decltype(&T::OnVolumeEntered), decltype(&Component::OnVolumeEntered)>)
        m |= kHookVolumeEntered;
    if constexpr (!std::is_same_v<decltype(&T::OnVolumeExited), decltype(&Component::OnVolumeExited)>)
        m |= kHookVolumeExited;
    if constexpr (!std::is_same_v<decltype(&T::OnAppQuit), decltype(&Component::OnAppQuit)>) m |= kHookAppQuit;
    if constexpr (!std::is_same_v<decltype(&T::OnAppPause), decltype(&Component::OnAppPause)>) m |= kHookAppPause;
    return m;
}

}  // namespace engine

#include "engine/core/Object.h"
