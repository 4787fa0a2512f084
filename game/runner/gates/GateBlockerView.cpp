/*
 * Shows a blocker's damage by listening to the controller on the same object. A hit reveals the
 * bar, moves it to the new health fraction, feeds the loss to the animator and asks the gate's
 * view for a number. The controller raises the hit event before the death event, so on the last
 * hit the bar reaches its final value first and is hidden afterwards.
 */
#include "game/runner/gates/GateBlockerView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/runner/gates/GateBlockerController.h"
#include "game/runner/gates/GateView.h"

void GateBlockerView::SetGateView(GateView* view) { _gateView = view; }

void GateBlockerView::OnCreate() {
    _gateBlockerController = GetComponent<GateBlockerController>();
    // The animator gets its own copy of the list, so pieces set after this point do not reach it.
    _gateBlockerAnimator = std::make_unique<GateBlockerAnimator>(_blockers);
    RegisterEvents();
    ActivateHealthBar(false);
}

void GateBlockerView::OnDisabled() { UnregisterEvents(); }

void GateBlockerView::RegisterEvents() {
    GateBlockerController* blocker = _gateBlockerController.Get();
    if (!blocker) {
        engine::Log::Warning(fmt::format("{0}: no GateBlockerController on this object", ToString()));
        return;
    }
    blocker->TookDamage.Add(&GateBlockerView::GateBlockerController_OnTookDamage, this);
    blocker->Death.Add(&GateBlockerView::GateBlockerController_OnDeath, this);
}

void GateBlockerView::UnregisterEvents() {
    GateBlockerController* blocker = _gateBlockerController.Get();
    if (!blocker) return;
    blocker->TookDamage.Remove(&GateBlockerView::GateBlockerController_OnTookDamage, this);
    blocker->Death.Remove(&GateBlockerView::GateBlockerController_OnDeath, this);
}

void GateBlockerView::ActivateHealthBar(bool isActive) {
    if (engine::Slider* bar = _healthBar.Get()) {
        bar->GetObject().SetActive(isActive);
    } else if (!_warnedNoBar) {
        _warnedNoBar = true;
        engine::Log::Warning(fmt::format("{0}: _healthBar is not set; no health bar is shown", ToString()));
    }
}

void GateBlockerView::GateBlockerController_OnTookDamage(float incomingDamage) {
    ActivateHealthBar(true);
    UpdateHealthBar();
    if (GateView* view = _gateView.Get()) {
        view->SpawnDamageNumberVFX(incomingDamage);
    } else if (!_warnedNoGateView) {
        _warnedNoGateView = true;
        engine::Log::Warning(fmt::format("{0}: _gateView is not set; no hit numbers", ToString()));
    }
}

void GateBlockerView::UpdateHealthBar() {
    const float fraction = GetHealthFraction();
    float shown = fraction;
    if (engine::Slider* bar = _healthBar.Get()) {
        // The old value has to be read before SetValue overwrites it: going from 1 to 0.7 adds 0.3
        // to the tracker.
        _gateBlockerAnimator->UpdateLastHealthBarValue(bar->Value());
        bar->SetValue(fraction);
        // Read back from the bar, so the loss is measured between two values the bar really held.
        shown = bar->Value();
    } else {
        _gateBlockerAnimator->UpdateLastHealthBarValue(_healthFractionWithoutBar);
        _healthFractionWithoutBar = fraction;
    }
    _gateBlockerAnimator->UpdatePercentageTracker(shown);
    // Started on each hit; a hit too small to complete a share drops nothing but stays in the
    // tracker for later hits.
    StartRoutine(_gateBlockerAnimator->TryPlayDropAnimation());
}

void GateBlockerView::GateBlockerController_OnDeath() {
    // Death drops one piece of its own, on top of those the last hit pays for.
    if (_gateBlockerAnimator->CheckIfAnyBlockersLeft()) _gateBlockerAnimator->PlayDropAnimation();
    ActivateHealthBar(false);
}

float GateBlockerView::GetHealthFraction() const {
    const GateBlockerController* blocker = _gateBlockerController.Get();
    // Written as a negated test so that a NaN maximum gives 0 as well as a zero or negative one.
    if (!blocker || !(blocker->GetMaxHealth() > 0)) return 0;
    return blocker->GetCurrentHealth() / blocker->GetMaxHealth();
}
