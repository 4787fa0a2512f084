/*
 * Shared helpers that build box objects whose enter and exit events are appended, in order of
 * arrival, to one trace owned by the test.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace physics_test {

// Writes "Self+Other" on enter and "Self-Other" on exit into a shared trace.
class VolumeRecorder : public engine::Component {
public:
    // The trace isn't owned and must outlive each event delivered to this component.
    explicit VolumeRecorder(std::vector<std::string>* trace) : _trace(trace) {}
    void OnVolumeEntered(engine::Collider& other) override {
        // Recorded before the hook runs, so the entry is in the trace even if the hook deactivates
        // an object.
        _trace->push_back(Name() + "+" + other.Name());
        if (onEnter) onEnter(other);
    }
    void OnVolumeExited(engine::Collider& other) override { _trace->push_back(Name() + "-" + other.Name()); }

    // Optional; an empty function is skipped.
    std::function<void(engine::Collider&)> onEnter;

private:
    std::vector<std::string>* _trace;
};

inline engine::Object* MakeBox(engine::World& world, std::vector<std::string>& trace, const std::string& name,
                               const engine::Vec3& position, bool trigger) {
    engine::Object* o = world.CreateObject(name);
    o->GetTransform().SetPosition(position);
    o->AddComponent<engine::BoxCollider>()->SetIsTrigger(trigger);
    o->AddComponent<VolumeRecorder>(&trace);
    return o;
}

}  // namespace physics_test
