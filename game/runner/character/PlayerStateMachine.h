#pragma once

#include <vector>

#include "engine/core/Event.h"
#include "game/runner/character/DamagedState.h"
#include "game/runner/character/IdleState.h"
#include "game/runner/character/MovingState.h"

class PlayerConfiguration;

// The character's three states and the transitions between them; relays the states' signals.
// Owned by the character's controller, which steps the current state itself.
class PlayerStateMachine {
public:
    engine::Event<bool> Idle;
    engine::Event<bool> Moving;
    engine::Event<float> EnteredDamagedState;
    engine::Event<> FinishedDamagedState;

    explicit PlayerStateMachine(PlayerConfiguration& playerConfig);
    PlayerStateMachine(const PlayerStateMachine&) = delete;
    PlayerStateMachine& operator=(const PlayerStateMachine&) = delete;

    // Null until started.
    BasePlayerState* CurrentState() const { return _currentState; }
    // The properties share their types' names, so the types are spelled with :: inside the class.
    ::IdleState& IdleState() { return _idleState; }
    ::MovingState& MovingState() { return _movingState; }
    ::DamagedState& DamagedState() { return _damagedState; }
    ::MovingState& GetMovingState() { return _movingState; }

    // Subscribes to the states' signals and enters the idle state.
    void OnCreate();
    // Current state = idle, entered.
    void Initialize();
    // Exit of the current state, then the next one's Enter; also to the state already current.
    void TransitionTo(BasePlayerState& nextState);
    // Refused (false) while a knock-back runs.
    bool TryTransitionToDamagedState(float damageTaken);
    void InvokeTransitionToIdleState() { TransitionTo(_idleState); }
    void InvokeTransitionToMovingState() { TransitionTo(_movingState); }
    void OnFrame();
    // Drops the subscriptions to the states; RegisterEvents takes them up again (at most once).
    void OnDisabled();
    void RegisterEvents();

private:
    void OnDamagedStateFinished();

    PlayerConfiguration* _playerConfig;
    ::MovingState _movingState;
    ::DamagedState _damagedState;
    ::IdleState _idleState;
    BasePlayerState* _currentState = nullptr;
    std::vector<engine::Subscription> _subscriptions;
};
