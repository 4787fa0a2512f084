/*
 * Counts hits against a lock and frees the Catchorb it holds. OnFirstFrame switches the Catchorb
 * off, TakeDamage counts down, and HandleLockBreaking switches the Catchorb back on once the count
 * is used up.
 */
#include "game/creatures/CatchorbLockBehavior.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Tavrin::Game::Scripts {

void CatchorbLockBehavior::OnFirstFrame() {
    if (CollectableCatchorbBehavior* catchorb = _targetCatchorb.Get())
        catchorb->SetIsActive(false);
    else
        engine::Log::Warning(ToString() + ": _targetCatchorb is missing; the lock holds nothing");
}

void CatchorbLockBehavior::TakeDamage(float power, std::function<void()> /*onFinished*/) {
    if (power > 0 && _isLockActive) {
        // The size of the power doesn't matter: with 2 hits set, a hit of 0.1 leaves 1, and the
        // next positive one breaks the lock.
        --_hitsToBreakLock;
        HandleLockBreaking();
    }
    PlayHitParticle();
    // Raised after the break has been handled, so on the last hit listeners already see the lock
    // inactive.
    TookDamage.Raise();
}

void CatchorbLockBehavior::HandleLockBreaking() {
    if (_hitsToBreakLock > 0) return;
    _isLockActive = false;
    PlayBreakLockParticle();
    DisableLockVisuals();
    if (CollectableCatchorbBehavior* catchorb = _targetCatchorb.Get()) catchorb->SetIsActive(true);
    GetObject().SetActive(false);
}

void CatchorbLockBehavior::PlayHitParticle() {
    if (engine::ParticleSystem* particle = _hitParticle.Get()) particle->Play();
}

void CatchorbLockBehavior::PlayBreakLockParticle() {
    if (engine::ParticleSystem* particle = _lockBreakParticle.Get()) particle->Play();
}

void CatchorbLockBehavior::DisableLockVisuals() {
    if (engine::Object* visuals = _lockVisuals.Get()) visuals->SetActive(false);
}

engine::Vec3 CatchorbLockBehavior::GetExplosionPosition() const {
    const engine::Object* at = _explosionTransform.Get();
    return (at ? at->GetTransform() : GetTransform()).Position();
}

}  // namespace Tavrin::Game::Scripts
