#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

// Turns the constrained object (its own object unless set) so that its aim axis points at the
// target, blended with its rest pose by the weight: 0 leaves the rest pose, 1 aims fully. The
// rest pose is the object's local rotation when the constraint was enabled. Applied after the
// animators each animation phase.
class AimConstraint : public Component {
public:
    void OnEnabled() override;
    void OnDisabled() override;

    float Weight() const { return _weight; }
    void SetWeight(float weight);
    Object* Target() const { return _target.Get(); }
    void SetTarget(Object* target) { _target = Ref<Object>(target); }
    Object* ConstrainedObject() const;
    void SetConstrainedObject(Object* object);
    Vec3 AimAxis() const { return _aimAxis; }
    void SetAimAxis(const Vec3& axis) { _aimAxis = axis; }
    // Takes the constrained object's current local rotation as its rest pose.
    void CaptureRestPose();

    void Apply();

    template <class Archive>
    void Fields(Archive& ar) {
        ar.Field("weight", _weight);
        ar.Field("target", _target);
        ar.Field("constrainedObject", _constrained);
        ar.Field("aimAxis", _aimAxis);
        ar.Field("upAxis", _upAxis);
        ar.Field("worldUp", _worldUp);
    }

private:
    float _weight = 1;
    Ref<Object> _target;
    Ref<Object> _constrained;
    Vec3 _aimAxis{0, 0, 1};
    Vec3 _upAxis{0, 1, 0};
    Vec3 _worldUp{0, 1, 0};
    Quat _rest{1, 0, 0, 0};
    // The turn that takes the aim axis (with its up axis) onto +z, kept with the axes it was
    // made from: they seldom change, and it is the same turn to the bit while they don't.
    Vec3 _framedAim{0}, _framedUp{0};
    Quat _axisFrame{1, 0, 0, 0};
    bool _framed = false;
};

}  // namespace engine
