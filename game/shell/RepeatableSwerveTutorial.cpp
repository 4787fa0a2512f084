/*
 * Waits for the first drag after a level start and makes it start the run. The level's start event
 * subscribes to drags and sets the hand sweeping; the first drag ends both, raises the running
 * state and reports to analytics. The next level start arms it again. _listeningToDrags mirrors
 * the drag subscription, so it has to change together with each Add and Remove.
 */
#include "game/shell/RepeatableSwerveTutorial.h"

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/tween/Tweens.h"
#include "game/shell/InLevelController.h"
#include "game/shell/InputController.h"
#include "game/shell/LevelBehaviour.h"
#include "game/stats/PlayerData.h"

using Game::Scripts::Models::PlayerData;

void RepeatableSwerveTutorial::OnEnabled() { LevelBehaviour::Started.Add(&RepeatableSwerveTutorial::OnLevelStarted, this); }

void RepeatableSwerveTutorial::OnDisabled() {
    LevelBehaviour::Started.Remove(&RepeatableSwerveTutorial::OnLevelStarted, this);
    if (_listeningToDrags) {
        InputController::Dragging.Remove(&RepeatableSwerveTutorial::OnDragging, this);
        _listeningToDrags = false;
    }
}

void RepeatableSwerveTutorial::OnLevelStarted() {
    // A second start before the first drag (a reload) must not listen twice: one drag, one run.
    if (!_listeningToDrags) {
        InputController::Dragging.Add(&RepeatableSwerveTutorial::OnDragging, this);
        _listeningToDrags = true;
    }
    StartHandLoop();
}

void RepeatableSwerveTutorial::StartHandLoop() {
    engine::Object* hand = _hand.Get();
    engine::Object* left = _leftPoint.Get();
    engine::Object* right = _rightPoint.Get();
    if (engine::Object* container = _container.Get()) container->SetActive(true);
    // The run does not depend on the hand: OnLevelStarted subscribes to drags whether or not this
    // method gets past here.
    if (!hand || !left || !right) {
        if (!_warnedMissing)
            engine::Log::Warning(fmt::format("{}: the hand or a path point is not set; no hand is shown", ToString()));
        _warnedMissing = true;
        return;
    }
    engine::Transform& t = hand->GetTransform();
    // A reload can arrive while the hand is still sweeping; the old movement has to end before a
    // new loop drives the same transform.
    engine::Tweens::Kill(t);
    // Both ends are read once, so moving the points later does not change a running loop. Only x
    // is animated: the hand keeps the left point's height and takes one second each way.
    const float leftX = left->GetTransform().Position().x;
    const float rightX = right->GetTransform().Position().x;
    t.SetPosition(left->GetTransform().Position());
    // Each loop restarts from the left point.
    engine::Tweens::Sequence()
        .Append(engine::Tweens::MoveXTo(t, rightX, 1.0f).SetEase(engine::Ease::Linear))
        .Append(engine::Tweens::MoveXTo(t, leftX, 1.0f).SetEase(engine::Ease::Linear))
        .SetLoops(-1, engine::LoopType::Restart)
        .SetRealTime();
}

void RepeatableSwerveTutorial::StopHand() {
    if (engine::Object* hand = _hand.Get()) engine::Tweens::Kill(hand->GetTransform());
    if (engine::Object* container = _container.Get()) container->SetActive(false);
}

void RepeatableSwerveTutorial::OnDragging(engine::Vec3 /*position*/) {
    // Off first, so that a failing listener further on cannot start the run twice.
    InputController::Dragging.Remove(&RepeatableSwerveTutorial::OnDragging, this);
    _listeningToDrags = false;

    auto& analytics = GetWorld().GetSystem<engine::Analytics>();
    analytics.GameplayStarted();
    StopHand();
    // Guarded separately from the level lookup, so that trouble in a listener does not keep the
    // level start from being reported.
    engine::World::Guard(this, "InLevelController.RunningState", [] { InLevelController::InvokeRunningState(); });
    // Stays 0 when the player level cannot be read, and 0 is then what analytics receives.
    int level = 0;
    engine::World::Guard(this, "player level", [&] { level = PlayerData::Instance().PlayerLevel(); });
    analytics.LevelStarted(level);
}
