/*
 * Starts one endless back-and-forth tween; the direction is read only then, so set it before the
 * first frame.
 */
#include "game/runner/gates/MovingGateAnimation.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void MovingGateAnimation::OnFirstFrame() {
    engine::Tweens::LocalMoveXTo(GetTransform(), _isMovingToRight ? kEdgeX : -kEdgeX, kSeconds)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Yoyo);
}
