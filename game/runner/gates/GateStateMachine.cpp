/*
 * Owns a gate's two states and tracks which one is current. Creation builds them without entering
 * either, so hits and entries have no state to go to until the first transition.
 */
#include "game/runner/gates/GateStateMachine.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

void GateStateMachine::OnCreate(GateData& gateData, engine::Ref<engine::Component> owner) {
    _owner = owner;
    deactiveState = std::make_unique<DeactiveState>(gateData, owner);
    activeState = std::make_unique<ActiveState>(gateData, owner);
}

void GateStateMachine::TransitionTo(BaseGateState* nextState) {
    if (!nextState) {
        engine::Log::Warning(fmt::format("{0}: state change before the gate was created; ignored",
                                         _owner ? _owner->ToString() : std::string("gate")));
        return;
    }
    // Set before Enter, so code that Enter calls already sees the new state. Nothing checks for a
    // repeat: moving to the current state runs its Enter again.
    _currentState = nextState;
    _currentState->Enter();
}

void GateStateMachine::SetActiveState(bool isActive) {
    if (isActive)
        TransitionTo(activeState.get());
    else
        TransitionTo(deactiveState.get());
}

void GateStateMachine::Initialize() { TransitionTo(activeState.get()); }

void GateStateMachine::OnFirstFrame() { TransitionTo(activeState.get()); }

void GateStateMachine::OnVolumeEntered() {
    if (_currentState) _currentState->OnVolumeEntered();
}
