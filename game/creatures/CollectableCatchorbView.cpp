/*
 * Keeps a Catchorb's look in step with its state by handling four of its events. The first frame
 * writes the label and adds the handlers; after that the events redraw the label, toggle the
 * visuals and spawn damage numbers, until the Catchorb leaves for the belt and stops driving the
 * visuals. Disabling takes the handlers off the Catchorb remembered in _subscribed.
 */
#include "game/creatures/CollectableCatchorbView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"

namespace Tavrin::Game::Scripts {

void CollectableCatchorbView::OnFirstFrame() {
    UpdateCatchorbLevelText();
    CollectableCatchorbBehavior* catchorb = _targetCatchorb.Get();
    if (!catchorb) {
        engine::Log::Warning(ToString() + ": _targetCatchorb is missing; the view stays as it is");
        return;
    }
    catchorb->ChangedActive.Add(&CollectableCatchorbView::OnChangedCatchorbActive, this);
    catchorb->TookDamage.Add(&CollectableCatchorbView::OnTookDamage, this);
    catchorb->ChangedLevel.Add(&CollectableCatchorbView::OnChangedLevel, this);
    catchorb->SentToBelt.Add(&CollectableCatchorbView::OnSentToBelt, this);
    _subscribed = catchorb;
}

void CollectableCatchorbView::OnDisabled() {
    if (CollectableCatchorbBehavior* catchorb = _subscribed.Get()) {
        catchorb->ChangedActive.Remove(&CollectableCatchorbView::OnChangedCatchorbActive, this);
        catchorb->TookDamage.Remove(&CollectableCatchorbView::OnTookDamage, this);
        catchorb->ChangedLevel.Remove(&CollectableCatchorbView::OnChangedLevel, this);
        catchorb->SentToBelt.Remove(&CollectableCatchorbView::OnSentToBelt, this);
    }
    _subscribed = nullptr;
}

void CollectableCatchorbView::UpdateCatchorbLevelText() {
    engine::Label* label = _targetCatchorbLevelText.Get();
    const CollectableCatchorbBehavior* catchorb = _targetCatchorb.Get();
    if (!label || !catchorb) return;
    label->SetText(fmt::format("Lv.{0}", catchorb->GetLevel()));
}

void CollectableCatchorbView::OnChangedCatchorbActive(bool isActive) { SetVisualsActive(isActive); }

void CollectableCatchorbView::SetVisualsActive(bool isActive) {
    if (engine::Object* visuals = _visuals.Get()) visuals->SetActive(isActive);
    // SetCatchorbLevel changes the level without raising ChangedLevel, so the label is read afresh
    // whenever the visuals come back.
    if (isActive) UpdateCatchorbLevelText();
}

void CollectableCatchorbView::OnChangedLevel() { UpdateCatchorbLevelText(); }

void CollectableCatchorbView::OnTookDamage(float damage) { PresentDamageVFX(damage); }

void CollectableCatchorbView::PresentDamageVFX(float damage) {
    engine::DamageNumberEffect* effect = _takeHitVFX.Get();
    if (!effect) return;
    // The rise is added in world space, so the number starts 1 unit straight up however this
    // object is turned.
    const engine::Vec3 at = GetTransform().Position() + engine::Vec3(0, kDamageNumberRise, 0);
    effect->Spawn(at, damage, &GetTransform());
}

// With this handler gone a later ChangedActive(false) no longer hides the visuals; the other three
// stay on until OnDisabled.
void CollectableCatchorbView::OnSentToBelt() {
    // It rides the belt inactive but visible.
    if (CollectableCatchorbBehavior* catchorb = _subscribed.Get())
        catchorb->ChangedActive.Remove(&CollectableCatchorbView::OnChangedCatchorbActive, this);
}

}  // namespace Tavrin::Game::Scripts
