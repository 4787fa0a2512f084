/*
 * Both calls write one animator flag, so repeating either is harmless; without an animator they do
 * nothing.
 */
#include "game/testing/SimpleAnimationController.h"

void SimpleAnimationController::PlayMoveAnimation() {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kRunningParameter, true);
}

void SimpleAnimationController::StopMoveAnimation() {
    if (engine::Animator* animator = _animator.Get()) animator->SetBool(kRunningParameter, false);
}
