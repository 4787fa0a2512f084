#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "game/runner/enemies/EnemyObstacleView.h"

// An enemy view that walks its enemy left and right across the track from the first frame on,
// turning the model toward each leg first, until the level completes.
class PatrollingEnemyObstacleView : public EnemyObstacleView {
public:
    static constexpr float kTrackHalfWidth = 4.5f;

    void OnFirstFrame() override;
    void OnDisabled() override;

    void SetDestination() { _destination = kTrackHalfWidth - _transformOffset; }
    void MoveRight();
    void MoveLeft();
    // Turns the model to `euler` (local), then walks the enemy to world x = `destination`, then
    // starts the next leg.
    void Move(const engine::Vec3& euler, float destination, bool nextLegRight);

    float Destination() const { return _destination; }
    void SetModelTransform(engine::Object* model) { _modelTransform = model; }
    void SetReversedPatroling(bool reversed) { _isReversedPatroling = reversed; }

    template <class Archive>
    void Fields(Archive& ar) {
        EnemyObstacleView::Fields(ar);
        ar.Field("_modelTransform", _modelTransform);
        ar.Field("_isReversedPatroling", _isReversedPatroling);
        ar.Field("_rotation", _rotation);
        ar.Field("_rotationDuration", _rotationDuration);
        ar.Field("_patrolDuration", _patrolDuration);
        ar.Field("_transformOffset", _transformOffset);
    }

protected:
    void StopTweens() override;

private:
    void Walk(float destination, bool nextLegRight);

    engine::Ref<engine::Object> _modelTransform;
    bool _isReversedPatroling = false;
    float _rotation = 50;
    float _rotationDuration = 0.3f;
    float _patrolDuration = 3;
    float _transformOffset = 0.5f;
    float _destination = 0;
};
