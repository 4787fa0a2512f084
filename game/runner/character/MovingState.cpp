/*
 * Moves the character forward and keeps its speed in the PlayerConfiguration it shares with its
 * owner. Enter starts SpeedUp on the routine host, OnFrame turns the current speed into a step for
 * the frame, and Exit sets the speed to zero. ChangeMaxSpeed and ResetMaxSpeed begin and end a
 * stretch at a fixed speed.
 */
#include "game/runner/character/MovingState.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "game/core/CoroutineStarter.h"
#include "game/runner/tuning/PlayerConfiguration.h"

MovingState::MovingState(PlayerConfiguration& playerConfig) : _playerConfig(&playerConfig) { Initialize(); }

void MovingState::Initialize() {
    if (isInitialized) return;
    _playerConfig->ResetMaxSpeed();
    BasePlayerState::Initialize();
}

void MovingState::Enter() {
    if (KestrumCoroutine::CoroutineStarter* host = KestrumCoroutine::CoroutineStarter::instance())
        host->InvokeStartCoroutine(SpeedUp(_alive, _playerConfig));
    else
        engine::Log::Warning("MovingState: no routine host; the speed does not climb");
    Moving.Raise(true);
}

engine::Routine MovingState::SpeedUp(std::weak_ptr<const bool> alive, PlayerConfiguration* playerConfig) {
    // Tested after each wait and before playerConfig is touched, because the configuration may be
    // gone together with the state.
    while (!alive.expired()) {
        // A speed put at the maximum by ChangeMaxSpeed ends the climb at the next wake-up; the
        // negated test also ends it on NaN.
        if (!(playerConfig->CurrentSpeed() < playerConfig->CurrentMaxSpeed())) co_return;
        playerConfig->IncreaseCurrentSpeedWithSpeedUpFactor();
        co_yield engine::WaitSeconds(playerConfig->DurationBetweenEachSpeedUp());
    }
}

void MovingState::OnFrame() {
    engine::Transform* t = _playerConfig->PlayerTransform();
    if (!t) return;
    const float dt = t->GetObject().GetWorld().GetTime().DeltaTime();
    t->Translate({0, 0, _playerConfig->CurrentSpeed() * dt});
}

void MovingState::Exit() {
    Moving.Raise(false);
    _playerConfig->SetCurrentSpeed(0);
}

void MovingState::ChangeMaxSpeed(float speedToAdd) {
    _playerConfig->ChangeMaxSpeed(speedToAdd);
    _playerConfig->SetCurrentSpeed(_playerConfig->CurrentMaxSpeed());
    _playerConfig->SetCanChangeSpeed(false);
}

void MovingState::ResetMaxSpeed() {
    // The hold is lifted before the speeds are written, the reverse of ChangeMaxSpeed, which sets
    // it last.
    _playerConfig->SetCanChangeSpeed(true);
    _playerConfig->ResetMaxSpeed();
    _playerConfig->SetCurrentSpeed(_playerConfig->BaseSpeed());
}
