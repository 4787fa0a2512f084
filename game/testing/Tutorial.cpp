/*
 * Shows a hand tutorial by activating its object and ends it by hiding that object and finishing
 * the hand's tweens. Hand gives derived classes the transform to animate.
 */
#include "game/testing/Tutorial.h"

#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"

void Tutorial::Animate(const std::string& text, float speed) {
    IsClicked = false;
    GetObject().SetActive(true);
    SpeedMultiplier = speed;
    if (!text.empty())
        if (engine::Label* label = Text.Get()) label->SetText(text);
}

void Tutorial::OnFinish(std::function<void()> onComplete) {
    IsClicked = true;
    GetObject().SetActive(false);
    if (engine::RectTransform* hand = HandImage.Get()) engine::Tweens::Kill(hand->GetTransform(), true);
    // Runs last, so the action already finds IsClicked set, the object hidden and the hand's
    // tweens ended.
    if (onComplete) engine::World::Guard(this, "the tutorial's completion action", onComplete);
}

engine::Transform* Tutorial::Hand(const char* what) const {
    if (engine::RectTransform* hand = HandImage.Get()) return &hand->GetTransform();
    engine::Log::Warning(ToString() + ": no hand (HandImage); " + what + " shows no gesture");
    return nullptr;
}
