/*
 * Maps each call to one animator parameter. Shoot, take-hit and attack are triggers, which fire
 * once; idle and run are bools, which hold until a later call changes them.
 */
#include "game/runner/enemies/BaseAnimator.h"

void BaseAnimator::InvokeShootAnimation() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger("Shoot");
}

void BaseAnimator::InvokeIdleAnimation(bool isIdle) {
    if (engine::Animator* a = _animator.Get()) a->SetBool("Idle", isIdle);
}

void BaseAnimator::InvokeTakeHitAnimation() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger("TakeHit");
}

void BaseAnimator::InvokeMoveAnimation(bool isMoving) {
    if (engine::Animator* a = _animator.Get()) a->SetBool("Run", isMoving);
}

void BaseAnimator::InvokeAttackAnimation() {
    if (engine::Animator* a = _animator.Get()) a->SetTrigger("Attack");
}
