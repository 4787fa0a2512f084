#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "game/runner/character/BasePlayerState.h"

class PlayerConfiguration;

// Running forward: the speed climbs in steps up to the maximum while the state is held.
class MovingState : public BasePlayerState {
public:
    engine::Event<bool> Moving;

    // The configuration belongs to the character's controller, which owns this state too.
    explicit MovingState(PlayerConfiguration& playerConfig);
    MovingState(const MovingState&) = delete;
    MovingState& operator=(const MovingState&) = delete;

    EState GetActiveState() const override { return EState::Moving; }
    // Starts a speed-up routine on the scene-wide routine host and announces the state.
    void Enter() override;
    // Once: the maximum speed becomes the base speed.
    void Initialize() override;
    // Moves the character along its own forward axis at the current speed.
    void OnFrame() override;
    void Exit() override;

    // Holds the speed at the base speed plus the amount (at least 1) until ResetMaxSpeed.
    void ChangeMaxSpeed(float speedToAdd);
    // Releases the hold: speed and maximum back to the base speed.
    void ResetMaxSpeed();

    // One step now, then one every step duration, until the speed is at its maximum. The routine
    // runs on a host that outlives the character, so it ends once this state is gone.
    static engine::Routine SpeedUp(std::weak_ptr<const bool> alive, PlayerConfiguration* playerConfig);

private:
    PlayerConfiguration* _playerConfig;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};
