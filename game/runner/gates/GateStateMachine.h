#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/runner/gates/ActiveState.h"
#include "game/runner/gates/DeactiveState.h"

// The gate's two states. They are made by OnCreate; until then there is no state at all.
class GateStateMachine {
public:
    // Null before the first transition.
    BaseGateState* CurrentState() const { return _currentState; }
    ActiveState* GetActiveState() const { return activeState.get(); }
    DeactiveState* GetDeactiveState() const { return deactiveState.get(); }

    // Makes both states over the gate's data; `owner` names the gate in messages.
    void OnCreate(GateData& gateData, engine::Ref<engine::Component> owner = {});
    // Makes the state current, then runs its Enter.
    void TransitionTo(BaseGateState* nextState);
    void SetActiveState(bool isActive);
    void Initialize();
    void OnFirstFrame();
    // Passes the character's entry on to the current state.
    void OnVolumeEntered();

    std::unique_ptr<DeactiveState> deactiveState;
    std::unique_ptr<ActiveState> activeState;

private:
    BaseGateState* _currentState = nullptr;
    engine::Ref<engine::Component> _owner;
};
