/*
 * Passes a component's calls to its object and, through that, to its world, whose scheduler runs
 * the routines and delayed calls. The forwarders use the object pointer unchecked, so the
 * component must be attached first. ToString copes without an object or a type.
 */
#include "engine/core/Component.h"

#include <fmt/format.h>

#include "engine/core/World.h"

namespace engine {

Component::~Component() {
    if (_anchor) {
        // Cleared before the release, since handles that outlive the component read this shared
        // record and must find null.
        _anchor->target = nullptr;
        _anchor->Release();
        _anchor = nullptr;
    }
}

Transform& Component::GetTransform() const { return _object->GetTransform(); }
World& Component::GetWorld() const { return _object->GetWorld(); }

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    // The flag isn't written here: the world is handed the change while the old value still
    // stands.
    _object->GetWorld().SetComponentEnabled(this, enabled);
}

bool Component::IsActiveAndEnabled() const { return _enabled && !_destroyed && _object->ActiveInHierarchy(); }

const std::string& Component::Name() const { return _object->Name(); }
const std::string& Component::Tag() const { return _object->Tag(); }
bool Component::CompareTag(std::string_view tag) const { return _object->CompareTag(tag); }

std::string Component::ToString() const {
    return fmt::format("{} ({})", _object ? _object->Name() : std::string("?"), _type ? _type->fullName : "Component");
}

RoutineHandle Component::StartRoutine(Routine routine) {
    // The component's own enabled flag isn't tested, so a disabled component on an active object
    // can still start routines. A refusal returns a default handle.
    if (!_object->ActiveInHierarchy() || _destroyed) {
        Log::Warning(fmt::format("Routine '{}' couldn't be started because {} is inactive", routine.Name(), ToString()));
        return {};
    }
    return GetWorld().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { GetWorld().Routines().Stop(handle); }
void Component::StopAllRoutines() {
    // With no routines counted, this touches neither the object nor the world.
    if (_routineCount > 0) GetWorld().Routines().StopAll(*this);
}
bool Component::IsRunning(RoutineHandle handle) const { return GetWorld().Routines().IsRunning(handle); }

void Component::Invoke(std::string_view name, double seconds, Function<void()> call) {
    GetWorld().Routines().Invoke(*this, name, seconds, std::move(call));
}
void Component::CancelInvoke(std::string_view name) { GetWorld().Routines().CancelInvoke(*this, name); }
void Component::CancelAllInvokes() { GetWorld().Routines().CancelAllInvokes(*this); }
bool Component::IsInvoking(std::string_view name) const { return GetWorld().Routines().IsInvoking(*this, name); }

}  // namespace engine
