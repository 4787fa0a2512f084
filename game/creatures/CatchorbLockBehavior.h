/*
 * Holds a lock's hit count, its active flag and the objects it shows or hides, and makes it an
 * ITargetable. The flag and the count are separate: a counted hit that brings the count to 0
 * clears the flag, while the setters change one without the other.
 */
#pragma once

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/ParticleSystem.h"
#include "game/creatures/CollectableCatchorbBehavior.h"
#include "game/runner/shooting/ITargetable.h"

namespace Tavrin::Game::Scripts {

// A lock that holds its Catchorb inactive until it has taken its hits of positive power; it
// then breaks, frees the Catchorb and switches itself off.
class CatchorbLockBehavior : public engine::Component, public ITargetable {
public:
    // After every hit, counted or not.
    engine::Event<> TookDamage;

    void OnFirstFrame() override;

    // onFinished is not called.
    void TakeDamage(float power, std::function<void()> onFinished) override;
    engine::Vec3 GetExplosionPosition() const override;
    // Follows the flag alone, so a lock with hits left counts as dead once SetIsLockActive(false)
    // is called.
    bool IsDead() const override { return !_isLockActive; }

    // Does nothing while hits remain; TakeDamage calls it after each counted hit.
    void HandleLockBreaking();
    void PlayHitParticle();
    void PlayBreakLockParticle();
    void DisableLockVisuals();

    void SetIsLockActive(bool isActive) { _isLockActive = isActive; }
    bool GetIsLockActive() const { return _isLockActive; }
    int GetRemainingHealthToBreak() const { return _hitsToBreakLock; }

    void SetTargetCatchorb(CollectableCatchorbBehavior* catchorb) { _targetCatchorb = catchorb; }
    // Setting 0 doesn't open the lock by itself: the next counted hit takes it to -1 and breaks
    // it, just as 1 would go to 0.
    void SetHitsToBreakLock(int hits) { _hitsToBreakLock = hits; }
    void SetLockVisuals(engine::Object* visuals) { _lockVisuals = visuals; }
    void SetParticles(engine::ParticleSystem* hit, engine::ParticleSystem* lockBreak) {
        _hitParticle = hit;
        _lockBreakParticle = lockBreak;
    }
    void SetExplosionTransform(engine::Object* at) { _explosionTransform = at; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_explosionTransform", _explosionTransform);
        ar.Field("_targetCatchorb", _targetCatchorb);
        ar.Field("_hitsToBreakLock", _hitsToBreakLock);
        ar.Field("_lockVisuals", _lockVisuals);
        ar.Field("_hitParticle", _hitParticle);
        ar.Field("_lockBreakParticle", _lockBreakParticle);
        ar.Field("_isLockActive", _isLockActive);
    }

private:
    // Optional: without it the explosion is placed at the lock's own position.
    engine::Ref<engine::Object> _explosionTransform;
    engine::Ref<CollectableCatchorbBehavior> _targetCatchorb;
    int _hitsToBreakLock = 2;
    engine::Ref<engine::Object> _lockVisuals;
    engine::Ref<engine::ParticleSystem> _hitParticle;
    engine::Ref<engine::ParticleSystem> _lockBreakParticle;
    bool _isLockActive = true;
};

}  // namespace Tavrin::Game::Scripts
