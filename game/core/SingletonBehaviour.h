#pragma once

#include "engine/core/World.h"

namespace KestrumUtils {

// Base of a tutorial service: found in the scene on first use (never made), with a one-time set-up
// hook run on each newly found instance.
template <class T>
class SingletonBehaviour : public engine::Component {
public:
    bool DrawDebugLabel = false;
    bool DrawTimeLabel = false;
    bool DrawFPSLabel = false;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("DrawDebugLabel", DrawDebugLabel);
        ar.Field("DrawTimeLabel", DrawTimeLabel);
        ar.Field("DrawFPSLabel", DrawFPSLabel);
    }

    static T* Instance() {
        if (!_instance) {
            engine::World* world = engine::World::Current();
            if (T* found = world ? world->FindFirst<T>() : nullptr) {
                _instance = found;
                found->OnAwake();
            }
        }
        return _instance.Get();
    }
    static void SetInstance(T* instance) { _instance = instance; }

    virtual void OnAwake() = 0;

    // Not for subclasses: a second object of the type removes itself silently.
    void OnCreate() final {
        T* registered = Instance();
        if (registered && registered != static_cast<T*>(this)) GetWorld().Destroy(&GetObject());
    }

private:
    static inline engine::Ref<T> _instance;
};

}  // namespace KestrumUtils
