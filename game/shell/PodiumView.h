/*
 * Declares the component that turns a podium model, taken from scene data or from SetModel.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"

// The end zone's podium model, turning until the level completes.
class PodiumView : public engine::Component {
public:
    static constexpr float kSecondsPerTurn = 5;

    void OnCreate() override;
    void OnFirstFrame() override;
    void OnDisabled() override;

    void LevelBehaviour_OnCompleted(bool success);

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_model", _model);
    }

    // Call before the first frame: OnFirstFrame reads the model once, so one set later does not
    // start turning.
    void SetModel(engine::Object* model) { _model = model; }

private:
    engine::Ref<engine::Object> _model;
};
