/*
 * Ties the character to the run: scene-wide signals come in, and the state machine, steering, shot
 * maker and creature queue are driven from them. The running signal moves the state machine to its
 * moving state, and OnFrame then steps whichever state is current. An end block or the finish line
 * goes through Deactivate, which clears _isActive, the flag that stops frame steps, damage and
 * score reports. OnCreate builds the parts and subscribes; OnDisabled and OnEnabled drop and
 * restore the subscriptions.
 */
#include "game/runner/character/PlayerController.h"

#include <limits>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/services/Analytics.h"
#include "engine/tween/Tweens.h"
#include "game/progression/FeatureController.h"
#include "game/runner/endgame/EndGameTrigger.h"
#include "game/runner/endgame/FinishLineTrigger.h"
#include "game/runner/shooting/PlayerAnimationEventController.h"
#include "game/shell/InLevelController.h"

using Tavrin::Game::Scripts::PlayerAnimationEventController;

void PlayerController::OnCreate() {
    _playerStateMachine = std::make_unique<::PlayerStateMachine>(_playerConfiguration);
    RegisterEvents();
    // The steering gets its target before its own creation hook runs.
    _swerveBehaviour.SetTransformToMove(&GetObject());
    _swerveBehaviour.OnCreate();
    _playerStateMachine->OnCreate();
    _attackBehavior = std::make_unique<AttackBehaviour>(_playerConfiguration);
    if (!_defaultBulletTag.empty()) _attackBehavior->SetBulletTag(_defaultBulletTag);
}

void PlayerController::OnEnabled() {
    // The creation hook has subscribed already; this takes the signals up again after a
    // deactivation of the character.
    if (_registered || !_playerStateMachine) return;
    RegisterEvents();
    _swerveBehaviour.RegisterEvents();
    _playerStateMachine->RegisterEvents();
}

void PlayerController::OnDisabled() {
    UnregisterEvents();
    _swerveBehaviour.OnDisabled();
    if (_playerStateMachine) _playerStateMachine->OnDisabled();
}

// These events are static and keep a pointer to this object, so each Add here needs its matching
// Remove in UnregisterEvents. The flag keeps a second call from subscribing twice.
void PlayerController::RegisterEvents() {
    if (_registered) return;
    _registered = true;
    InLevelController::RunningState.Add(&PlayerController::InLevelController_OnRunningState, this);
    EndGameTrigger::EndGameStarted.Add(&PlayerController::EndGameTrigger_OnEndGameStarted, this);
    FinishLineTrigger::Success.Add(&PlayerController::FinishLineTrigger_OnSuccess, this);
    PlayerAnimationEventController::AttackEventFired.Add(
        &PlayerController::PlayerAnimationEventController_OnAttackEventFired, this);
}

void PlayerController::UnregisterEvents() {
    if (!_registered) return;
    _registered = false;
    InLevelController::RunningState.Remove(&PlayerController::InLevelController_OnRunningState, this);
    EndGameTrigger::EndGameStarted.Remove(&PlayerController::EndGameTrigger_OnEndGameStarted, this);
    FinishLineTrigger::Success.Remove(&PlayerController::FinishLineTrigger_OnSuccess, this);
    PlayerAnimationEventController::AttackEventFired.Remove(
        &PlayerController::PlayerAnimationEventController_OnAttackEventFired, this);
}

void PlayerController::OnFrame() {
    if (_isActive && _playerStateMachine && _playerStateMachine->CurrentState())
        _playerStateMachine->CurrentState()->OnFrame();
}

void PlayerController::OnVolumeEntered(engine::Collider& other) {
    if (!other.CompareTag(kEndGameBlockTag)) return;
    // One run ends once: touching two blocks in one step is still one completed level.
    if (!_isActive) return;
    GetWorld().GetSystem<engine::Analytics>().LevelCompleted();
    // Comes before the event, so listeners of Failed already see IsActive() as false; the success
    // path keeps the same order.
    Deactivate();
    Failed.Raise();
}

void PlayerController::FinishLineTrigger_OnSuccess() {
    if (!_isActive) return;  // the run has already ended
    Deactivate();
    Success.Raise();
}

void PlayerController::InLevelController_OnRunningState() {
    if (!_playerStateMachine) return;
    _playerStateMachine->TransitionTo(_playerStateMachine->MovingState());
    if (auto* queue = GetMonlingQueue())
        queue->StartMonlingAttackRoutine();
    else
        engine::Log::Warning(fmt::format("{0}: no _monlingQueue; the creatures do not attack", ToString()));
    if (engine::Transform* model = _playerConfiguration.ModelTransform())
        engine::Tweens::RotateTo(*model, engine::Vec3(0), 0);
}

void PlayerController::EndGameTrigger_OnEndGameStarted() {
    // Every entry into the volume announces it; one report per frame is enough.
    if (IsRunning(_increaseScore)) return;
    _increaseScore = StartRoutine(IncreaseScore());
}

engine::Routine PlayerController::IncreaseScore() {
    // Deactivate does not stop the routine; the loop sees the cleared flag when it resumes and
    // ends.
    while (_isActive) {
        // Sends the absolute z position, not the gain since the last frame: a character standing
        // at z 120 for two frames reports 120 twice.
        ScoreIncreased.Raise(GetTransform().Position().z);
        co_yield engine::EndOfFrame();
    }
}

void PlayerController::PlayerAnimationEventController_OnAttackEventFired() {
    if (_attackBehavior && _attackBehavior->CanAttack()) _attackBehavior->Shoot();
}

// The amount is signed: damage of 10 arrives here as -10. Without initialised feature values it
// only logs.
void PlayerController::ChangeExperience(float amount) {
    FeatureController* features = FeatureController::instance();
    if (!features || !features->IsInitialized()) {
        engine::Log::Warning(fmt::format("{0}: no feature values; the experience stays", ToString()));
        return;
    }
    features->ExperienceFeature()->ChangeExperience(amount);
}

void PlayerController::TakeDamage(float damage) {
    // A shot still in the air when the run ended costs nothing.
    if (!_isActive) return;
    ChangeExperience(-damage);
    // Listeners get the damage as a positive number, and get it even when the experience could not
    // be changed.
    TookDamage.Raise(damage);
}

void PlayerController::GetKnockedBack(float damage) {
    // After the run a strike would push the stopped character and send it running again.
    if (!_isActive) return;
    // Experience is charged only if the push really began, so a second strike during a knock-back
    // costs nothing. TookDamage is not raised here; the state machine announces the hit through
    // EnteredDamagedState.
    if (_playerStateMachine && _playerStateMachine->TryTransitionToDamagedState(damage)) ChangeExperience(-damage);
}

// Switches the queued creatures only; the character's own shots come from the animation's attack
// event.
void PlayerController::SetIsAttacking(bool isAttacking) {
    auto* queue = GetMonlingQueue();
    if (!queue) return;
    if (isAttacking)
        queue->StartMonlingAttackRoutine();
    else
        queue->SetIsOnAttackMode(false);
}

int PlayerController::GetWeakestMonlingLevel() const {
    const auto* queue = GetMonlingQueue();
    const auto* weakest = queue ? queue->GetWeakestMonling() : nullptr;
    // With the largest int as the answer, no level can be greater than that of a creature that
    // does not exist.
    return weakest ? weakest->GetLevel() : std::numeric_limits<int>::max();
}

void PlayerController::Deactivate() {
    if (_playerStateMachine) {
        // The character stays where the run ended rather than sliding on under a push.
        _playerStateMachine->DamagedState().StopKnockBack();
        _playerStateMachine->TransitionTo(_playerStateMachine->IdleState());
    }
    if (auto* queue = GetMonlingQueue()) queue->SetIsOnAttackMode(false);
    _swerveBehaviour.SetActive(false);
    // Cleared last, so listeners called by the transition to idle above still see IsActive() as
    // true.
    _isActive = false;
}

// Before the creation hook there is no shot maker and the tag is dropped; _defaultBulletTag is not
// changed by it.
void PlayerController::SetBulletTag(std::string bulletTag) {
    if (_attackBehavior) _attackBehavior->SetBulletTag(std::move(bulletTag));
}
