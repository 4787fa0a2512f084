/*
 * Holds a reference to an animator and exposes start and stop calls that drive its running flag.
 */
#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

// Switches the run animation of a figure moved by the joystick.
class SimpleAnimationController : public engine::Component {
public:
    // Must match the parameter's name in the animator's own setup, letter for letter.
    static constexpr const char* kRunningParameter = "IsRunning";

    void PlayMoveAnimation();
    void StopMoveAnimation();

    engine::Animator* GetAnimator() const { return _animator.Get(); }
    void SetAnimator(engine::Animator* animator) { _animator = animator; }

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_animator", _animator);
    }

private:
    engine::Ref<engine::Animator> _animator;
};
