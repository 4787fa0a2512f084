#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/creatures/MonlingQueueController.h"
#include "game/runner/character/PlayerStateMachine.h"
#include "game/runner/character/SwerveBehaviour.h"
#include "game/runner/shooting/AttackBehaviour.h"
#include "game/runner/tuning/PlayerConfiguration.h"

namespace engine {
class Collider;
}

// The character's root: runs its state machine, steering and shots, starts the run on the
// run-start signal and ends it at the end wall (Failed) or the finish line (Success).
class PlayerController : public engine::Component {
public:
    // Views read the state machine and the shot maker from their own creation hooks.
    static constexpr int ExecutionOrder = -100;
    static constexpr const char* kEndGameBlockTag = "EndGameBlock";

    static inline engine::Event<> Failed;
    static inline engine::Event<> Success;
    static inline engine::Event<float> ScoreIncreased;
    static inline engine::Event<float> TookDamage;

    void OnCreate() override;
    void OnEnabled() override;
    void OnFrame() override;
    void OnVolumeEntered(engine::Collider& other) override;
    void OnDisabled() override;

    // The properties share their types' names, so the types are spelled with :: inside the class.
    // Null before the creation hook.
    ::PlayerStateMachine* PlayerStateMachine() const { return _playerStateMachine.get(); }
    ::PlayerConfiguration& PlayerConfiguration() { return _playerConfiguration; }
    const ::PlayerConfiguration& PlayerConfiguration() const { return _playerConfiguration; }
    SwerveBehaviour& GetSwerveBehaviour() { return _swerveBehaviour; }
    // Null before the creation hook.
    AttackBehaviour* GetAttackBehaviour() const { return _attackBehavior.get(); }
    bool IsActive() const { return _isActive; }

    // An enemy bullet: costs experience, never pushes. Refused once the run has ended.
    void TakeDamage(float damage);
    // A strike: pushes back and costs experience, unless a knock-back is already running or the
    // run has ended.
    void GetKnockedBack(float damage);
    void SetIsAttacking(bool isAttacking);
    // Null when the scene gave none or it is gone.
    Tavrin::Game::Scripts::MonlingQueueController* GetMonlingQueue() const { return _monlingQueue.Get(); }
    void SetMonlingQueue(Tavrin::Game::Scripts::MonlingQueueController* queue) { _monlingQueue = queue; }
    // The weakest queued creature's level; the largest int when there is no creature to beat.
    int GetWeakestMonlingLevel() const;
    // Ends the run for the character: a running push stops where it is; idle, no steering, no
    // creature attacks, no per-frame step.
    void Deactivate();
    void SetBulletTag(std::string bulletTag);

    void InLevelController_OnRunningState();
    void EndGameTrigger_OnEndGameStarted();
    void FinishLineTrigger_OnSuccess();
    void PlayerAnimationEventController_OnAttackEventFired();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_swerveBehaviour", _swerveBehaviour);
        ar.Field("_playerConfiguration", _playerConfiguration);
        ar.Field("_monlingQueue", _monlingQueue);
        ar.Field("_defaultBulletTag", _defaultBulletTag);
    }

private:
    void RegisterEvents();
    void UnregisterEvents();
    engine::Routine IncreaseScore();
    void ChangeExperience(float amount);

    std::unique_ptr<::PlayerStateMachine> _playerStateMachine;
    SwerveBehaviour _swerveBehaviour;
    ::PlayerConfiguration _playerConfiguration;
    engine::Ref<Tavrin::Game::Scripts::MonlingQueueController> _monlingQueue;
    bool _isActive = true;
    std::unique_ptr<AttackBehaviour> _attackBehavior;
    // The shot maker's pool tag from the start; the character's view replaces it with its
    // weapon's own.
    std::string _defaultBulletTag;

    bool _registered = false;
    engine::RoutineHandle _increaseScore;
};
