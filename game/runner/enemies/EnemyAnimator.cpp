/*
 * Sets "Move" where the base sets "Run", with the same null check.
 */
#include "game/runner/enemies/EnemyAnimator.h"

void EnemyAnimator::InvokeMoveAnimation(bool isMoving) {
    if (engine::Animator* a = _animator.Get()) a->SetBool("Move", isMoving);
}
