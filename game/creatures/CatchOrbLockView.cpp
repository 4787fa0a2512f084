/*
 * Shows a lock's remaining hits on a label: OnEnabled writes the text, OnFirstFrame subscribes to
 * TookDamage, and hits then rewrite it until the lock is broken and the counter hides itself.
 */
#include "game/creatures/CatchOrbLockView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace Tavrin::Game::Scripts {

void CatchOrbLockView::OnEnabled() { UpdateDamageText(); }

void CatchOrbLockView::OnFirstFrame() {
    CatchorbLockBehavior* lock = _targetBallLock.Get();
    if (!lock) {
        engine::Log::Warning(ToString() + ": _targetBallLock is missing; the counter stays as it is");
        return;
    }
    lock->TookDamage.Add(&CatchOrbLockView::OnLockedBallTookDamage, this);
    // Kept apart from _targetBallLock, so OnDisabled removes the handler from the lock that got it
    // even if the target has changed since.
    _subscribed = lock;
}

void CatchOrbLockView::OnDisabled() {
    if (CatchorbLockBehavior* lock = _subscribed.Get())
        lock->TookDamage.Remove(&CatchOrbLockView::OnLockedBallTookDamage, this);
    _subscribed = nullptr;
}

void CatchOrbLockView::UpdateDamageText() {
    const CatchorbLockBehavior* lock = _targetBallLock.Get();
    if (!lock) return;
    if (!lock->GetIsLockActive()) {
        GetObject().SetActive(false);
        return;
    }
    if (engine::Label* label = _damageText.Get())
        label->SetText(fmt::format("-{0}", lock->GetRemainingHealthToBreak()));
}

}  // namespace Tavrin::Game::Scripts
