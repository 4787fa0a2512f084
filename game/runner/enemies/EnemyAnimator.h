#pragma once

#include "game/runner/enemies/BaseAnimator.h"

// For enemy controllers whose walk parameter is "Move" rather than "Run".
class EnemyAnimator : public BaseAnimator {
public:
    using BaseAnimator::BaseAnimator;
    void InvokeMoveAnimation(bool isMoving) override;
};
