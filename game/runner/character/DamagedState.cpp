#include "game/runner/character/DamagedState.h"

#include "engine/core/Log.h"
#include "engine/tween/Tweens.h"
#include "game/runner/tuning/PlayerConfiguration.h"

void DamagedState::Enter() {
    _playerConfig->SetIsDamagedStateActive(true);
    _entered = true;
    const unsigned entry = ++_entry;
    // Its tween would fight the new one over the same z.
    if (_knockBack.IsActive()) _knockBack.Kill();
    // The tween may outlive the character (it is stepped by the world), hence the weak check.
    auto done = [this, entry, alive = std::weak_ptr<const bool>(_alive)] {
        if (!alive.expired()) OnKnockBackFinished(entry);
    };
    const float duration = _playerConfig->KnockBackDuration();
    if (engine::Transform* t = _playerConfig->PlayerTransform()) {
        _knockBack = engine::Tweens::MoveZTo(*t, t->Position().z - _playerConfig->KnockBackPower(), duration);
        _knockBack.OnComplete(std::move(done));
    } else {
        // Nothing to push, but the state still ends on time rather than holding the character.
        engine::Log::Warning("DamagedState: the character's _playerTransform is missing; no knock-back");
        _knockBack = engine::Tweens::DelayedCall(duration, std::move(done));
    }
}

void DamagedState::Exit() {
    _playerConfig->SetIsDamagedStateActive(false);
    _entered = false;
}

void DamagedState::StopKnockBack() {
    if (_knockBack.IsActive()) _knockBack.Kill();
}

void DamagedState::OnKnockBackFinished(unsigned entry) {
    if (!_entered || entry != _entry) return;
    Finished.Raise();
}
