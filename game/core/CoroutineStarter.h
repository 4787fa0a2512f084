#pragma once

#include "engine/core/Routine.h"
#include "game/core/Singleton.h"

namespace KestrumCoroutine {

// A plain scene-wide host for untracked routines of classes that are not components.
class CoroutineStarter : public Singleton<CoroutineStarter> {
public:
    engine::RoutineHandle InvokeStartCoroutine(engine::Routine routine) { return StartRoutine(std::move(routine)); }
    void InvokeStopCoroutine(engine::RoutineHandle handle) { StopRoutine(handle); }
};

}  // namespace KestrumCoroutine
