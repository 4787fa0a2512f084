/*
 * Holds the idle, moving and damaged states and keeps one of them current, passing their signals
 * on to its own listeners. A strike leads from any state into the damaged one, whose Finished
 * signal leads on to moving. The states share one configuration, which must outlive the machine.
 */
#include "game/runner/character/PlayerStateMachine.h"

#include "game/runner/tuning/PlayerConfiguration.h"

PlayerStateMachine::PlayerStateMachine(PlayerConfiguration& playerConfig)
    : _playerConfig(&playerConfig), _movingState(playerConfig), _damagedState(playerConfig) {}

void PlayerStateMachine::OnCreate() {
    // Subscribed before the first state is entered, so a signal raised on entry is passed on.
    RegisterEvents();
    Initialize();
}

void PlayerStateMachine::RegisterEvents() {
    if (!_subscriptions.empty()) return;
    _subscriptions.push_back(_movingState.Moving.Subscribe([this](bool on) { Moving.Raise(on); }));
    _subscriptions.push_back(_idleState.Idle.Subscribe([this](bool on) { Idle.Raise(on); }));
    _subscriptions.push_back(_damagedState.Finished.Subscribe([this] { OnDamagedStateFinished(); }));
}

void PlayerStateMachine::Initialize() {
    _currentState = &_idleState;
    _currentState->Enter();
}

void PlayerStateMachine::TransitionTo(BasePlayerState& nextState) {
    if (_currentState) _currentState->Exit();
    // Set before Enter, so code called from there already finds the new state. Passing the current
    // state runs its Exit and Enter again.
    _currentState = &nextState;
    nextState.Enter();
}

bool PlayerStateMachine::TryTransitionToDamagedState(float damageTaken) {
    if (_playerConfig->IsDamagedStateActive()) return false;
    TransitionTo(_damagedState);
    EnteredDamagedState.Raise(damageTaken);
    return true;
}

void PlayerStateMachine::OnFrame() {
    if (_currentState) _currentState->OnFrame();
}

// The empty list is also what lets RegisterEvents subscribe again.
void PlayerStateMachine::OnDisabled() { _subscriptions.clear(); }

void PlayerStateMachine::OnDamagedStateFinished() {
    TransitionTo(_movingState);
    // Raised after the transition, so listeners find the character moving.
    FinishedDamagedState.Raise();
}
