#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

// A jump-and-roll cinematic: on the `jump` switch the figure jumps, rolls in the air, strikes a
// star pose and falls onto its landing point, the camera following the second figure; the
// `restart` switch puts everything back.
class WerewolfHumanAnimations : public engine::Component {
public:
    int RollCount = 1;
    // Switches set from outside the code, read every frame.
    bool jump = false;
    bool restart = false;

    void OnFirstFrame() override;
    void OnFrame() override;

    void StarPose();
    bool Rotating() const { return _rotating; }
    engine::Vec3 InitialCameraPosition() const { return _initialCameraPosition; }
    engine::Vec3 InitialCameraRotation() const { return _initialCameraRotation; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_animator", _animator);
        ar.Field("_stickmanModel", _stickmanModel);
        ar.Field("_wereWolfSittingPosition", _wereWolfSittingPosition);
        ar.Field("_werewolfTransform", _werewolfTransform);
        ar.Field("RollCount", RollCount);
        ar.Field("_jumpHeight", _jumpHeight);
        ar.Field("_jumpDuration", _jumpDuration);
        ar.Field("_rotationReferancePos", _rotationReferancePos);
        ar.Field("jump", jump);
        ar.Field("restart", restart);
        ar.Field("_rotating", _rotating);
        ar.Field("_initialCameraPosition", _initialCameraPosition);
        ar.Field("_initialCameraRotation", _initialCameraRotation);
    }

    // Scene wiring in code (tests, tools).
    void Setup(engine::Animator* animator, engine::Object* model, engine::Object* landing, engine::Object* werewolf) {
        _animator = animator;
        _stickmanModel = model;
        _wereWolfSittingPosition = landing;
        _werewolfTransform = werewolf;
    }
    void SetJump(float height, float duration, const engine::Vec3& rollAngles) {
        _jumpHeight = height;
        _jumpDuration = duration;
        _rotationReferancePos = rollAngles;
    }

private:
    engine::Routine JumpRoutine();
    engine::Routine StarPoseRoutine();
    // Frame by frame until the animator's current state has played through once.
    engine::Routine WaitForCurrentState();
    void AirPhase();
    void Fall();
    void Restart();
    void Trigger(const char* name);
    engine::Object* MainCameraObject() const;

    engine::Ref<engine::Animator> _animator;
    engine::Ref<engine::Object> _stickmanModel;
    engine::Ref<engine::Object> _wereWolfSittingPosition;
    engine::Ref<engine::Object> _werewolfTransform;
    float _jumpHeight = 0;
    float _jumpDuration = 1;
    engine::Vec3 _rotationReferancePos{0};
    bool _rotating = false;
    engine::Vec3 _initialCameraPosition{0};
    engine::Vec3 _initialCameraRotation{0};
};
