/*
 * Does the work behind the fluent tutorial settings: chaining callbacks, lifting focused
 * rectangles to the input blocker's order and punching a tapped target. Focus and tapping add
 * their undoing to the tutorial's onStop through Combine, so the cleanup happens only when that
 * callback runs. One static map, shared by all tutorials, lists the rectangles focused for each;
 * its keys are weak pointers, so it keeps no tutorial alive.
 */
#include "game/tutorial/TutorialUtils.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Label.h"
#include "game/tutorial/InputBlocker.h"
#include "game/tutorial/SortingOrderUtility.h"

namespace Tavrin::Tutorial {

// Callbacks run in the order they were added: with A in the slot, adding B and then C gives a
// closure that runs A, B, C. An empty addition leaves the slot alone, and an empty slot takes the
// addition unwrapped, because calling an empty std::function throws.
void TutorialUtils::Combine(std::function<void()>& slot, std::function<void()> more) {
    if (!more) return;
    if (!slot) {
        slot = std::move(more);
        return;
    }
    slot = [first = std::move(slot), second = std::move(more)] {
        first();
        second();
    };
}

void TutorialUtils::SetTextOf(TutorialBase& tutorial, const std::string& text) {
    if (TutorialTextBehaviour* bubble = tutorial.Text()) bubble->SetText(text);
}

void TutorialUtils::SetFocusOf(const Ptr<TutorialBase>& tutorial, std::vector<engine::Ref<engine::RectTransform>> targets,
                               float backgroundAlpha) {
    // Lifted targets over nothing that blocks would only change the draw order under the player.
    if (!InputBlocker::IsPresent()) {
        engine::Log::Warning("TutorialUtils: SetFocus needs an InputBlocker in the scene; the focus is skipped");
        return;
    }
    InputBlocker::Enable(backgroundAlpha, false);

    // Tutorials that are gone hold nothing any more.
    for (auto it = _sortingOrderWorkersByTutorial.begin(); it != _sortingOrderWorkersByTutorial.end();)
        it = it->first.expired() ? _sortingOrderWorkersByTutorial.erase(it) : std::next(it);

    // A target focused for another tutorial is taken over: its old lift is undone first.
    for (auto& [owner, list] : _sortingOrderWorkersByTutorial) {
        for (const auto& target : targets) {
            auto found = std::find(list.begin(), list.end(), target);
            if (found == list.end()) continue;
            if (engine::RectTransform* rect = found->Get()) SortingOrderUtility::ResetSortingOrder(*rect);
            list.erase(found);
            break;
        }
    }

    // The list is made on the first focus; a later focus for the same tutorial adds to it and does
    // not replace it.
    auto& stored = _sortingOrderWorkersByTutorial[std::weak_ptr<TutorialBase>(tutorial)];
    stored.insert(stored.end(), targets.begin(), targets.end());

    const int order = InputBlocker::InputEnabledOrder();
    for (const auto& target : targets)
        if (engine::RectTransform* rect = target.Get()) SortingOrderUtility::ChangeSortingOrder(*rect, order);

    // The targets are captured by value, so the undoing does not need the map entry, which Reset
    // may have cleared by then.
    Combine(tutorial->onStop, [targets] {
        for (const auto& target : targets)
            if (engine::RectTransform* rect = target.Get()) SortingOrderUtility::ResetSortingOrder(*rect);
        InputBlocker::Dispose();
    });
}

void TutorialUtils::AnimateTappingOf(TapTutorial& tapTutorial, engine::Transform& target) {
    const engine::Vec3 scale = target.LocalScale();
    engine::Ref<engine::Object> ref(&target.GetObject());
    // Both callbacks hold the same tween, so a tap can end the punch of the tap before it and the
    // stop can end one still running.
    auto punch = std::make_shared<engine::Tween>();
    Combine(tapTutorial.onTap, [ref, scale, punch] {
        engine::Object* o = ref.Get();
        if (!o) return;
        // Back to the recorded scale before the new punch, so that quick taps do not add up. With
        // a scale of 2 every punch has a strength of 0.1, however far the last one had got.
        punch->Kill();
        o->GetTransform().SetLocalScale(scale);
        *punch = engine::Tweens::PunchScale(o->GetTransform(), scale * 0.05f, 0.4f, 5, 1).SetRealTime();
    });
    Combine(tapTutorial.onStop, [ref, scale, punch] {
        punch->Kill();
        if (engine::Object* o = ref.Get()) o->GetTransform().SetLocalScale(scale);
    });
    // Switching the labels off and on makes them refresh.
    for (engine::Label* label : target.GetObject().GetComponentsInChildren<engine::Label>(true)) {
        label->SetEnabled(false);
        label->SetEnabled(true);
    }
}

std::vector<engine::Ref<engine::RectTransform>> TutorialUtils::FocusedFor(const Ptr<TutorialBase>& tutorial) {
    // The map orders its keys by owner, not by address, so a pointer converted from a derived
    // tutorial type finds the same entry.
    auto it = _sortingOrderWorkersByTutorial.find(std::weak_ptr<TutorialBase>(tutorial));
    return it == _sortingOrderWorkersByTutorial.end() ? std::vector<engine::Ref<engine::RectTransform>>{} : it->second;
}

// Only the lists go; rectangles already lifted keep their order until their tutorial's onStop
// runs.
void TutorialUtils::Reset() { _sortingOrderWorkersByTutorial.clear(); }

}  // namespace Tavrin::Tutorial
