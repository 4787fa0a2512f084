/*
 * Runs an endless pulse on the tutorial hand and, if one is set, the hold point, until a press
 * ends it. Animate subscribes to the press event and builds the tween sequence; the press handler
 * unsubscribes, finishes the tutorial and restores the hand's size.
 */
#include "game/testing/HoldTutorial.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/tween/Tweens.h"
#include "game/shell/InputController.h"

void HoldTutorial::Animate(const std::string& text, float speed) {
    Tutorial::Animate(text, 1.0f);
    engine::Transform* hand = Hand("the hold tutorial");
    if (!hand) return;
    // The durations divide by the speed.
    if (!(speed > 0.0f) || !std::isfinite(speed)) {
        // The negated test above also catches NaN, for which every ordered comparison is false.
        engine::Log::Warning(fmt::format("{}: speed {} is not above 0; the hand pulses at speed 1", ToString(), speed));
        speed = 1.0f;
    }
    hand->SetLocalScale(_initialScale);
    if (GetWorld().FindFirst<InputController>()) {
        // Removing first keeps a repeated Animate at one subscription.
        InputController::PointerDown.Remove(&HoldTutorial::OnPointerDown, this);
        InputController::PointerDown.Add(&HoldTutorial::OnPointerDown, this);
    }
    engine::Tweens::Kill(*hand);
    engine::Sequence pulse = engine::Tweens::Sequence();
    // At speed 2 with a hold point, a cycle takes 0.45 + 0.45 + 0.3 = 1.2 s.
    pulse.Append(engine::Tweens::ScaleTo(*hand, _initialScale * 0.9f, 0.9f / speed).SetEase(engine::Ease::Linear));
    engine::RectTransform* point = holdPoint.Get();
    if (point) {
        engine::Tweens::Kill(point->GetTransform());
        pulse.Append(engine::Tweens::ScaleTo(point->GetTransform(), _initialScale * 1.5f, 0.9f / speed)
                         .SetEase(engine::Ease::Linear));
    }
    pulse.Append(engine::Tweens::ScaleTo(*hand, _initialScale, 0.6f / speed).SetEase(engine::Ease::Linear));
    // Join runs this beside the hand's return, so both settle together.
    if (point)
        pulse.Join(engine::Tweens::ScaleTo(point->GetTransform(), _initialScale, 0.6f / speed).SetEase(engine::Ease::Linear));
    // Targeted at the hand, so that finishing (which kills the hand's tweens) stops the pulse.
    pulse.SetTarget(hand).SetLoops(-1, engine::LoopType::Restart);
}

void HoldTutorial::OnPointerDown() {
    InputController::PointerDown.Remove(&HoldTutorial::OnPointerDown, this);
    OnFinish(nullptr);
    // The press can land mid-pulse, leaving the hand at an in-between scale.
    if (engine::RectTransform* hand = HandImage.Get()) hand->GetTransform().SetLocalScale(_initialScale);
}

void HoldTutorial::OnDestroyed() { InputController::PointerDown.Remove(&HoldTutorial::OnPointerDown, this); }
