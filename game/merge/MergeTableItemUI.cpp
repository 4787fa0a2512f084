/*
 * Keeps a label's text in step with one item's level: the text is written on the first frame and
 * on later enables, then again whenever ChangedLevel fires while subscribed.
 */
#include "game/merge/MergeTableItemUI.h"

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "game/merge/MergeTableItemBase.h"

namespace Tavrin::Merge::Scripts {

void MergeTableItemUI::OnFirstFrame() {
    _started = true;
    if (!_targetItemBase) {
        // Turns off the whole object, not just the text; while _targetItemBase is empty, a later
        // enable returns early and neither writes nor subscribes.
        GetObject().SetActive(false);
        return;
    }
    UpdateLevelText();
    Subscribe();
}

void MergeTableItemUI::OnEnabled() {
    // Coming back after a deactivation: catch up on merges missed while hidden.
    if (!_started || !_targetItemBase) return;
    UpdateLevelText();
    Subscribe();
}

void MergeTableItemUI::OnDisabled() { Unsubscribe(); }

void MergeTableItemUI::Subscribe() {
    MergeTableItemBase* item = _targetItemBase.Get();
    // OnFirstFrame and OnEnabled both come here, so the flag keeps one merge from being handled
    // twice.
    if (_subscribed || !item) return;
    item->ChangedLevel.Add(&MergeTableItemUI::OnChangedLevel, this);
    _subscribed = true;
}

void MergeTableItemUI::Unsubscribe() {
    if (!_subscribed) return;
    _subscribed = false;
    if (MergeTableItemBase* item = _targetItemBase.Get()) item->ChangedLevel.Remove(&MergeTableItemUI::OnChangedLevel, this);
}

void MergeTableItemUI::UpdateLevelText() {
    MergeTableItemBase* item = _targetItemBase.Get();
    engine::Label* label = _targetItemLevelText.Get();
    if (item && label) label->SetText(fmt::format("Lv.{0}", item->GetTableItemLevel()));
}

}  // namespace Tavrin::Merge::Scripts
