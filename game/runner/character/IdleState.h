#pragma once

#include "engine/core/Event.h"
#include "game/runner/character/BasePlayerState.h"

// Standing: before the run and after it. Only announces itself.
class IdleState : public BasePlayerState {
public:
    engine::Event<bool> Idle;

    EState GetActiveState() const override { return EState::Idle; }
    void Enter() override { Idle.Raise(true); }
    void OnFrame() override {}
    void Exit() override { Idle.Raise(false); }
};
