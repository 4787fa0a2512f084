#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"


// Invites the first drag of every level with a hand sweeping left and right, and turns that drag
// into the start of the run.
class RepeatableSwerveTutorial : public engine::Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("_leftPoint", _leftPoint);
        ar.Field("_rightPoint", _rightPoint);
        ar.Field("_hand", _hand);
        ar.Field("_container", _container);
    }

    bool IsWaitingForDrag() const { return _listeningToDrags; }

private:
    void OnLevelStarted();
    void OnDragging(engine::Vec3 position);
    void StartHandLoop();
    void StopHand();

    engine::Ref<engine::Object> _leftPoint;
    engine::Ref<engine::Object> _rightPoint;
    engine::Ref<engine::Object> _hand;
    engine::Ref<engine::Object> _container;
    bool _listeningToDrags = false;
    bool _warnedMissing = false;
};
