/*
 * Keeps the enemy pacing by chaining tweens, with no per-frame code: Move turns the model, the end
 * of the turn starts Walk, and the end of the walk starts the opposite Move. The turn runs on the
 * model's transform and the walk on the enemy's, so stopping means killing both. The chain has no
 * end of its own; StopTweens breaks it on level completion or disabling.
 */
#include "game/runner/enemies/PatrollingEnemyObstacleView.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"

void PatrollingEnemyObstacleView::OnFirstFrame() {
    if (BaseAnimator* animator = GetEnemyAnimator()) animator->InvokeMoveAnimation(true);
    // Must come before the first leg, as _destination is 0 until then and both legs would lead to
    // x = 0. The defaults give 4.5 - 0.5 = 4, so the enemy walks between 4 and -4.
    SetDestination();
    if (_isReversedPatroling)
        MoveRight();
    else
        MoveLeft();
}

void PatrollingEnemyObstacleView::OnDisabled() {
    EnemyObstacleView::OnDisabled();
    // Tweens outlive the object's activation; a hidden enemy must not walk on.
    StopTweens();
}

void PatrollingEnemyObstacleView::MoveRight() { Move({0, -_rotation, 0}, _destination, false); }

void PatrollingEnemyObstacleView::MoveLeft() { Move({0, _rotation, 0}, -_destination, true); }

void PatrollingEnemyObstacleView::Move(const engine::Vec3& euler, float destination, bool nextLegRight) {
    engine::Object* model = _modelTransform.Get();
    if (!model) {
        WarnOnce(kNoModel, "_modelTransform is not set; the enemy walks without turning");
        Walk(destination, nextLegRight);
        return;
    }
    // The callback holds a Ref instead of `this`, so a turn that outlives the view finds null and
    // the chain ends.
    engine::Ref<PatrollingEnemyObstacleView> self(this);
    engine::Tweens::LocalRotateTo(model->GetTransform(), euler, _rotationDuration)
        .SetEase(engine::Ease::InOutCirc)
        .OnComplete([self, destination, nextLegRight] {
            if (PatrollingEnemyObstacleView* view = self.Get()) view->Walk(destination, nextLegRight);
        });
}

void PatrollingEnemyObstacleView::Walk(float destination, bool nextLegRight) {
    engine::Ref<PatrollingEnemyObstacleView> self(this);
    // The time is fixed, not the speed: from x = 0 the first leg covers 4 units in 3 seconds, the
    // later ones 8 in the same time.
    engine::Tweens::MoveXTo(EnemyTransform(), destination, _patrolDuration)
        .SetEase(engine::Ease::Linear)
        .OnComplete([self, nextLegRight] {
            PatrollingEnemyObstacleView* view = self.Get();
            if (!view) return;
            if (nextLegRight)
                view->MoveRight();
            else
                view->MoveLeft();
        });
}

void PatrollingEnemyObstacleView::StopTweens() {
    EnemyObstacleView::StopTweens();
    // A leg that is still turning would otherwise start its walk when the turn ends.
    if (engine::Object* model = _modelTransform.Get()) engine::Tweens::Kill(model->GetTransform());
}
