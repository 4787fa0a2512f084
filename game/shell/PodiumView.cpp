/*
 * Starts an endless turn of the podium model on the first frame and stops it when the level
 * completes, whether won or lost.
 */
#include "game/shell/PodiumView.h"

#include "engine/tween/Tweens.h"
#include "game/shell/LevelBehaviour.h"

void PodiumView::OnCreate() { LevelBehaviour::Completed.Add(&PodiumView::LevelBehaviour_OnCompleted, this); }

void PodiumView::OnDisabled() { LevelBehaviour::Completed.Remove(&PodiumView::LevelBehaviour_OnCompleted, this); }

void PodiumView::OnFirstFrame() {
    engine::Object* model = _model.Get();
    if (!model) return;
    // Each loop adds a full turn in 5 seconds, or 72 degrees a second; linear easing hides the
    // seam between loops.
    engine::Tweens::RotateBy(model->GetTransform(), engine::Vec3(0, 360, 0), kSecondsPerTurn)
        .SetEase(engine::Ease::Linear)
        .SetLoops(-1, engine::LoopType::Restart);
}

void PodiumView::LevelBehaviour_OnCompleted(bool /*success*/) {
    if (engine::Object* model = _model.Get()) engine::Tweens::Kill(model->GetTransform());
}
