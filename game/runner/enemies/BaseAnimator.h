#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Ref.h"

// Names the animator parameters a character-like model plays. Every call does nothing when the
// animator is missing or gone; its owner says so once.
class BaseAnimator {
public:
    explicit BaseAnimator(engine::Animator* animator) : _animator(animator) {}
    virtual ~BaseAnimator() = default;
    BaseAnimator(const BaseAnimator&) = delete;
    BaseAnimator& operator=(const BaseAnimator&) = delete;

    void InvokeShootAnimation();
    void InvokeIdleAnimation(bool isIdle);
    void InvokeTakeHitAnimation();
    // "Run" here; models whose controller calls it something else override it.
    virtual void InvokeMoveAnimation(bool isMoving);
    void InvokeAttackAnimation();

    // Null when none was given or it is gone.
    engine::Animator* GetAnimator() const { return _animator.Get(); }

protected:
    engine::Ref<engine::Animator> _animator;
};
