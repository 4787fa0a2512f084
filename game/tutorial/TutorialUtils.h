#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "game/tutorial/TapTutorial.h"
#include "game/tutorial/TextPosition.h"
#include "game/tutorial/TutorialBase.h"

namespace Tavrin::Tutorial {

// Fluent settings for hand tutorials; each returns the tutorial it was given, for chaining.
class TutorialUtils {
public:
    using TutorialBase = Tutorials::Abstract::TutorialBase;
    using TapTutorial = Tutorials::Abstract::TapTutorial;
    template <class T>
    using Ptr = std::shared_ptr<T>;

    // The free-standing caption's text (empty hides it; a text does not show it).
    template <class T>
    static Ptr<T> SetText(Ptr<T> tutorial, const std::string& text) {
        if (tutorial) SetTextOf(*tutorial, text);
        return tutorial;
    }
    template <class T>
    static Ptr<T> SetHandText(Ptr<T> tutorial, const std::string& text, TextPosition position) {
        if (tutorial)
            if (TutorialHandBehaviour* hand = tutorial->Hand()) hand->SetText(text, position);
        return tutorial;
    }
    template <class T>
    static Ptr<T> SetTextAnchoredYPosition(Ptr<T> tutorial, float yPosition) {
        if (tutorial)
            if (TutorialTextBehaviour* text = tutorial->Text()) text->SetAnchoredYPosition(yPosition);
        return tutorial;
    }
    template <class T>
    static Ptr<T> OnStop(Ptr<T> tutorial, std::function<void()> onStop) {
        if (tutorial) Combine(tutorial->onStop, std::move(onStop));
        return tutorial;
    }
    template <class T>
    static Ptr<T> SetHand(Ptr<T> tutorial, TutorialHandBehaviour* hand) {
        if (tutorial) tutorial->SetHand(hand);
        return tutorial;
    }
    template <class T>
    static Ptr<T> SetHandSortingOrder(Ptr<T> tutorial, int sortingOrder) {
        if (tutorial)
            if (TutorialHandBehaviour* hand = tutorial->Hand()) hand->ChangeSortOrder(sortingOrder);
        return tutorial;
    }
    template <class T>
    static Ptr<T> SetHandFollow(Ptr<T> tapTutorial, bool follow) {
        if (tapTutorial)
            if (TutorialHandBehaviour* hand = tapTutorial->Hand()) hand->ToggleFollowing(follow);
        return tapTutorial;
    }
    template <class T>
    static Ptr<T> OnTap(Ptr<T> tapTutorial, std::function<void()> onTap) {
        if (tapTutorial) Combine(tapTutorial->onTap, std::move(onTap));
        return tapTutorial;
    }
    template <class T>
    static Ptr<T> OnPointerDown(Ptr<T> tapTutorial, std::function<void()> onPointerDown) {
        if (tapTutorial) Combine(tapTutorial->onPointerDown, std::move(onPointerDown));
        return tapTutorial;
    }
    template <class T>
    static Ptr<T> OnPointerUp(Ptr<T> tapTutorial, std::function<void()> onPointerUp) {
        if (tapTutorial) Combine(tapTutorial->onPointerUp, std::move(onPointerUp));
        return tapTutorial;
    }

    // Shades and blocks the screen except the targets until the tutorial stops. Without a
    // blocker in the scene nothing is focused (a warning says so).
    template <class T>
    static Ptr<T> SetFocus(Ptr<T> tutorial, engine::RectTransform& target, float backgroundAlpha) {
        return SetFocus(tutorial, std::vector<engine::Ref<engine::RectTransform>>{engine::Ref<engine::RectTransform>(&target)},
                        backgroundAlpha);
    }
    template <class T>
    static Ptr<T> SetFocus(Ptr<T> tutorial, std::vector<engine::Ref<engine::RectTransform>> targets, float backgroundAlpha) {
        if (tutorial) SetFocusOf(Ptr<TutorialBase>(tutorial), std::move(targets), backgroundAlpha);
        return tutorial;
    }
    // The target gives a small punch on every tap of the tutorial.
    template <class T>
    static Ptr<T> AnimateTapping(Ptr<T> tapTutorial, engine::Transform& target) {
        if (tapTutorial) AnimateTappingOf(*tapTutorial, target);
        return tapTutorial;
    }

    // The rectangles focused for a tutorial (empty when none).
    static std::vector<engine::Ref<engine::RectTransform>> FocusedFor(const Ptr<TutorialBase>& tutorial);
    // Forgets every focus list (a new world in tests).
    static void Reset();

    // f then g, as a combined callback.
    static void Combine(std::function<void()>& slot, std::function<void()> more);

private:
    static void SetTextOf(TutorialBase& tutorial, const std::string& text);
    static void SetFocusOf(const Ptr<TutorialBase>& tutorial, std::vector<engine::Ref<engine::RectTransform>> targets,
                           float backgroundAlpha);
    static void AnimateTappingOf(TapTutorial& tapTutorial, engine::Transform& target);

    using FocusMap = std::map<std::weak_ptr<TutorialBase>, std::vector<engine::Ref<engine::RectTransform>>,
                              std::owner_less<std::weak_ptr<TutorialBase>>>;
    static inline FocusMap _sortingOrderWorkersByTutorial;
};

}  // namespace Tavrin::Tutorial
