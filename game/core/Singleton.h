#pragma once

#include <mutex>
#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/core/World.h"

// Raised from a creation hook when a second instance of a singleton type removes itself.
class SingletonDuplicateError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Base of a scene-wide controller: one reachable instance per type, found in the loaded scenes or
// made on first use. Nothing is made once the application is quitting.
template <class T>
class Singleton : public engine::Component {
public:
    static T* instance() {
        std::lock_guard<std::recursive_mutex> lock(_instanceLock);
        engine::World* world = engine::World::Current();
        if (!world || world->IsQuitting()) return _instance.Get();
        if (!_instance) {
            if (T* found = world->FindFirst<T>()) {
                _instance = found;
            } else {
                engine::Object* object = world->CreateObject(engine::FullTypeName<T>());
                T* made = object->AddComponent<T>();  // its OnCreate registers it
                if (!_instance) _instance = made;
            }
        }
        return _instance.Get();
    }

    // The registered instance, or null: never looks through the world and never makes one, so
    // it costs nothing on hot paths. Types whose creation hook skips the base check are
    // registered only once instance() has found them.
    static T* Existing() {
        T* found = _instance.Get();
        return found && !found->IsDestroying() ? found : nullptr;
    }

    // Registers the first instance; a second one destroys its object and throws, which leaves the
    // subclass's creation hook at once (the engine logs it and goes on).
    void OnCreate() override {
        if (!TryRegister())
            throw SingletonDuplicateError(
                fmt::format("Instance of {0} already exists, removing {1}", Type().fullName, ToString()));
    }

    void OnAppQuit() override { _quitting = true; }

protected:
    // False when another instance is registered; this object is then destroyed at the end of the frame.
    bool TryRegister() {
        if (_instance) {
            if (_instance.Get() == static_cast<T*>(this)) return true;
            GetWorld().Destroy(&GetObject());
            return false;
        }
        _instance = GetObject().template GetComponent<T>();
        return true;
    }

    static bool Quitting() { return _quitting; }

private:
    static inline engine::Ref<T> _instance;
    static inline std::recursive_mutex _instanceLock;
    // Kept for callers that ask; the lookup itself asks the world, so a new world starts afresh.
    static inline bool _quitting = false;
};
