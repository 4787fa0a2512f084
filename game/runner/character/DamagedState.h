#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/tween/Tween.h"
#include "game/runner/character/BasePlayerState.h"

class PlayerConfiguration;

// Knocked back: the character slides back along z, then the state announces Finished.
class DamagedState : public BasePlayerState {
public:
    engine::Event<> Finished;

    explicit DamagedState(PlayerConfiguration& playerConfig) : _playerConfig(&playerConfig) {}
    DamagedState(const DamagedState&) = delete;
    DamagedState& operator=(const DamagedState&) = delete;

    EState GetActiveState() const override { return EState::Damaged; }
    void Enter() override;
    void OnFrame() override {}
    void Exit() override;
    // Kills a running push where it stands, without announcing Finished.
    void StopKnockBack();

private:
    void OnKnockBackFinished(unsigned entry);

    PlayerConfiguration* _playerConfig;
    engine::Tween _knockBack;
    // Which entry the running push belongs to: a push that outlives its entry (the state was left
    // for the end of the run) must not send the character back into the moving state.
    unsigned _entry = 0;
    bool _entered = false;
    std::shared_ptr<const bool> _alive = std::make_shared<const bool>(true);
};
