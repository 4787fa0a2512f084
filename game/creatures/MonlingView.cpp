/*
 * Keeps a creature's damage label current: enabling hooks the shared upgrade event and the
 * creature's own two, whose handlers reread the attack damage or switch the label's visibility,
 * and disabling unhooks them.
 */
#include "game/creatures/MonlingView.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "game/progression/UpgradeController.h"

namespace Tavrin::Game::Scripts {

void MonlingView::OnEnabled() {
    // Added before the target check, so OnDisabled can remove it unconditionally.
    UpgradeController::VimbleUpgraded.Add(&MonlingView::OnDamageUpgraded, this);
    Abstract::BaseMonlingBehavior* monling = _targetMonling.Get();
    if (!monling) {
        engine::Log::Warning(ToString() + ": _targetMonling is missing; the damage label stays as it is");
        return;
    }
    monling->ModelActiveChanged.Add(&MonlingView::OnMonlingActiveChanged, this);
    monling->LevelChanged.Add(&MonlingView::UpdateMonlingDamageText, this);
    _subscribed = monling;
    UpdateMonlingDamageText();
    // A model hidden before the handlers were added sends them no event, so the label is matched
    // here.
    if (!monling->GetIsModelActive()) SetLabelShown(false);
}

void MonlingView::OnDisabled() {
    UpgradeController::VimbleUpgraded.Remove(&MonlingView::OnDamageUpgraded, this);
    // Null when enabling found no target; then only the shared event needs removing.
    if (Abstract::BaseMonlingBehavior* monling = _subscribed.Get()) {
        monling->ModelActiveChanged.Remove(&MonlingView::OnMonlingActiveChanged, this);
        monling->LevelChanged.Remove(&MonlingView::UpdateMonlingDamageText, this);
    }
    _subscribed = nullptr;
}

void MonlingView::UpdateMonlingDamageText() {
    engine::Label* label = _monlingDamageText.Get();
    const Abstract::BaseMonlingBehavior* monling = _targetMonling.Get();
    if (!label || !monling) return;
    // A damage of 7 shows as "7.0".
    label->SetText(fmt::format("{0:.1f}", monling->GetAttackDamage()));
}

void MonlingView::OnMonlingActiveChanged(bool active) {
    SetLabelShown(active);
    if (active) UpdateMonlingDamageText();
}

// Ignores the event's value and asks the creature, whose damage must already include the upgrade.
void MonlingView::OnDamageUpgraded(float) { UpdateMonlingDamageText(); }

void MonlingView::SetLabelShown(bool shown) {
    if (engine::Label* label = _monlingDamageText.Get()) label->GetObject().SetActive(shown);
}

}  // namespace Tavrin::Game::Scripts
