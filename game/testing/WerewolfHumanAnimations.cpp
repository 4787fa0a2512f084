/*
 * Plays a staged jump as a chain of routines and tweens, started and reset by two switches that
 * OnFrame polls. JumpRoutine leads to AirPhase, whose roll tween calls StarPose on completion;
 * StarPoseRoutine then calls Fall, which lands the figure and hands the camera to the second
 * figure. Restart ends whatever stage is running and puts back the transforms, using the camera
 * pose saved on the first frame.
 */
#include "game/testing/WerewolfHumanAnimations.h"

#include "engine/animation/AnimatorController.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"

namespace {
// Restart shrinks the second figure to this scale, and the next jump grows it back to 1 over
// kGrowSeconds.
constexpr float kCinematicScaleStart = 0.1f;
constexpr double kJumpWindUpSeconds = 0.3;
constexpr double kStarPoseSeconds = 0.2;
constexpr float kGrowSeconds = 0.7f;
}  // namespace

engine::Object* WerewolfHumanAnimations::MainCameraObject() const {
    engine::Camera* camera = engine::Camera::Main(GetWorld());
    return camera ? &camera->GetObject() : nullptr;
}

void WerewolfHumanAnimations::Trigger(const char* name) {
    if (engine::Animator* animator = _animator.Get()) animator->SetTrigger(name);
}

// Saves the camera's pose relative to its parent, for Restart to put back. Without a main camera
// on this frame the saved values keep what they had.
void WerewolfHumanAnimations::OnFirstFrame() {
    if (engine::Object* camera = MainCameraObject()) {
        _initialCameraPosition = camera->GetTransform().LocalPosition();
        _initialCameraRotation = camera->GetTransform().LocalEulerAngles();
    }
}

void WerewolfHumanAnimations::OnFrame() {
    // The switch is cleared as it is read, so setting it once starts one jump. When both switches
    // are set in the same frame, Restart comes second and stops the routine just started.
    if (jump) {
        jump = false;
        // Restart ends by setting this trigger; clearing it keeps a leftover one from acting
        // during the new jump.
        if (engine::Animator* animator = _animator.Get()) animator->ResetTrigger("Next");
        StartRoutine(JumpRoutine());
    }
    if (restart) Restart();
}

void WerewolfHumanAnimations::Restart() {
    // A jump still under way would go on moving and re-parenting after the reset.
    StopAllRoutines();
    engine::Tweens::Kill(GetTransform());
    if (engine::Object* model = _stickmanModel.Get()) engine::Tweens::Kill(model->GetTransform());
    if (engine::Object* werewolf = _werewolfTransform.Get()) engine::Tweens::Kill(werewolf->GetTransform());

    engine::Object* camera = MainCameraObject();
    // Landing may have moved the camera under the second figure. It goes back under this object
    // before its saved pose is applied below, because local values depend on the parent.
    if (camera) camera->GetTransform().SetParent(&GetObject());
    restart = false;
    // The roll tween's completion normally clears this flag, and that tween has just been killed.
    _rotating = false;
    // Landing makes the figure a child of the landing point, so it is detached before it returns
    // to the world origin.
    GetTransform().SetParent(static_cast<engine::Object*>(nullptr));
    GetTransform().SetPosition(engine::Vec3(0.0f));
    GetTransform().SetRotation(engine::Quat(1, 0, 0, 0));
    if (engine::Object* model = _stickmanModel.Get()) {
        model->GetTransform().SetLocalPosition(engine::Vec3(0.0f));
        model->GetTransform().SetLocalEulerAngles(engine::Vec3(0.0f));
    }
    if (camera) {
        camera->GetTransform().SetLocalPosition(_initialCameraPosition);
        camera->GetTransform().SetLocalEulerAngles(_initialCameraRotation);
    }
    if (engine::Object* werewolf = _werewolfTransform.Get())
        werewolf->GetTransform().SetLocalScale(engine::Vec3(kCinematicScaleStart));
    Trigger("Next");
}

// Polls once a frame until the current state's normalized time passes 1, the end of its first run.
// The animator is fetched again on each pass because it may be gone after a yield.
engine::Routine WerewolfHumanAnimations::WaitForCurrentState() {
    for (;;) {
        const engine::Animator* animator = _animator.Get();
        // Without an animator or a controller there is nothing to wait for.
        if (!animator || !animator->Controller()) co_return;
        if (animator->NormalizedTime() > 1.0) co_return;
        // A clip of no length is over at once and its time stays at 1.
        for (const auto& state : animator->Controller()->states)
            if (state.name == animator->CurrentStateName() && state.clip.length <= 0) co_return;
        co_yield engine::NextFrame();
    }
}

engine::Routine WerewolfHumanAnimations::JumpRoutine() {
    Trigger("Jump");
    // WaitForCurrentState tests whichever state is current, so this pause gives the animator time
    // to leave the earlier state first.
    co_yield engine::WaitSeconds(kJumpWindUpSeconds);
    co_yield WaitForCurrentState();
    if (engine::Object* werewolf = _werewolfTransform.Get())
        engine::Tweens::ScaleTo(werewolf->GetTransform(), 1.0f, kGrowSeconds).SetEase(engine::Ease::Linear);
    AirPhase();
}

// The rise takes half of _jumpDuration, and the rolls together take the same time. With a duration
// of 1 and a RollCount of 2, each roll lasts 1 / 4 = 0.25 seconds and both last 0.5. Fall uses the
// other half, after the star pose.
void WerewolfHumanAnimations::AirPhase() {
    engine::Tweens::MoveYTo(GetTransform(), _jumpHeight, _jumpDuration * 0.5f).SetEase(engine::Ease::OutSine);
    Trigger("Roll");
    engine::Object* model = _stickmanModel.Get();
    // Without rolls (or a model to roll) the figure goes straight to its pose; a roll count of 0
    // would also make the roll time infinite.
    if (!model || RollCount < 1) {
        StarPose();
        return;
    }
    _rotating = true;
    // The tween can outlast the component, so the callback holds a Ref and checks it instead of
    // using a plain this pointer.
    engine::Ref<WerewolfHumanAnimations> self(this);
    engine::Tweens::RotateTo(model->GetTransform(), _rotationReferancePos,
                             _jumpDuration / static_cast<float>(RollCount * 2), engine::RotateMode::FastBeyond360)
        .SetEase(engine::Ease::Linear)
        .SetLoops(RollCount, engine::LoopType::Restart)
        .OnComplete([self] {
            if (WerewolfHumanAnimations* me = self.Get()) {
                me->_rotating = false;
                me->StarPose();
            }
        });
}

void WerewolfHumanAnimations::StarPose() { StartRoutine(StarPoseRoutine()); }

// Holds the pose for at least kStarPoseSeconds, and longer while the animation state has not
// finished, then lets the figure fall.
engine::Routine WerewolfHumanAnimations::StarPoseRoutine() {
    Trigger("Star");
    co_yield engine::WaitSeconds(kStarPoseSeconds);
    co_yield WaitForCurrentState();
    Fall();
}

void WerewolfHumanAnimations::Fall() {
    Trigger("Falling");
    engine::Object* landing = _wereWolfSittingPosition.Get();
    if (!landing) {
        engine::Log::Warning(ToString() + ": no landing point (_wereWolfSittingPosition); the figure stays in the air");
        return;
    }
    engine::Ref<WerewolfHumanAnimations> self(this);
    engine::Ref<engine::Object> landingRef(landing);
    // The target is read once, as the fall starts, so a landing point that moves meanwhile is not
    // followed until the figure becomes its child on landing.
    engine::Tweens::MoveTo(GetTransform(), landing->GetTransform().Position(), _jumpDuration * 0.5f)
        .SetEase(engine::Ease::InSine)
        .OnComplete([self, landingRef] {
            WerewolfHumanAnimations* me = self.Get();
            if (!me) return;
            me->Trigger("Fell");
            if (engine::Object* point = landingRef.Get()) me->GetTransform().SetParent(point);
            engine::Object* camera = me->MainCameraObject();
            engine::Object* werewolf = me->_werewolfTransform.Get();
            // From here the camera moves with the second figure, until Restart takes it back.
            if (camera && werewolf) camera->GetTransform().SetParent(werewolf);
        });
}
