#pragma once

#include "game/runner/character/EState.h"

// One state of the character's state machine.
class BasePlayerState {
public:
    virtual ~BasePlayerState() = default;

    bool isInitialized = false;

    virtual EState GetActiveState() const = 0;
    virtual void Enter() {}
    virtual void Initialize() { isInitialized = true; }
    // The state's per-frame step.
    virtual void OnFrame() = 0;
    virtual void Exit() = 0;
};
