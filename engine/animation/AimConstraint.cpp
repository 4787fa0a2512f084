/*
 * Turns an object toward a target, starting from a stored local rotation on every Apply so that
 * turns don't build up from frame to frame. Enabling stores that rotation and joins the
 * AnimationSystem, which then calls Apply; disabling puts it back and leaves.
 */
#include "engine/animation/AimConstraint.h"

#include <cmath>
#include <cstring>

#include "engine/animation/AnimationSystem.h"
#include "engine/core/World.h"

namespace engine {

void AimConstraint::OnEnabled() {
    CaptureRestPose();
    GetWorld().GetSystem<AnimationSystem>().Add(this);
}

void AimConstraint::OnDisabled() {
    // Leave the object as it was authored.
    if (Object* o = ConstrainedObject()) o->GetTransform().SetLocalRotation(_rest);
    if (auto* s = GetWorld().FindSystem<AnimationSystem>()) s->Remove(this);
}

void AimConstraint::SetWeight(float weight) {
    // A NaN is ignored and the previous weight stays.
    if (!std::isnan(weight)) _weight = math::Clamp01(weight);
}

Object* AimConstraint::ConstrainedObject() const {
    if (Object* o = _constrained.Get()) return o;
    return &GetObject();
}

void AimConstraint::SetConstrainedObject(Object* object) {
    // The old object is put back first, because the capture below overwrites _rest with the new
    // object's rotation.
    if (Object* old = ConstrainedObject(); old && IsActiveAndEnabled()) old->GetTransform().SetLocalRotation(_rest);
    _constrained = Ref<Object>(object);
    CaptureRestPose();
}

void AimConstraint::CaptureRestPose() {
    if (Object* o = ConstrainedObject()) _rest = o->GetTransform().LocalRotation();
}

void AimConstraint::Apply() {
    Object* o = ConstrainedObject();
    if (!o) return;
    Transform& t = o->GetTransform();
    // Done before any early return, so losing the target or a zero weight leaves the rest pose.
    t.SetLocalRotation(_rest);
    Object* target = _target.Get();
    const float weight = math::Clamp01(_weight);
    if (!target || weight <= 0) return;
    const Vec3 toTarget = target->GetTransform().Position() - t.Position();
    // Squared lengths: anything shorter than 1e-6 has no usable direction to normalize.
    if (math::SqrMagnitude(toTarget) < 1e-12f || math::SqrMagnitude(_aimAxis) < 1e-12f) return;
    const Quat restWorld = t.Rotation();
    // The rotation that takes the aim axis (with its up axis) onto the target direction.
    if (!_framed || std::memcmp(&_framedAim, &_aimAxis, sizeof(Vec3)) != 0 || std::memcmp(&_framedUp, &_upAxis, sizeof(Vec3)) != 0) {
        _axisFrame = math::LookRotation(math::SafeNormalize(_aimAxis), _upAxis);
        _framedAim = _aimAxis;
        _framedUp = _upAxis;
        _framed = true;
    }
    // Read right to left: undo the aim axis's own frame, then turn toward the target.
    const Quat aim = math::LookRotation(math::SafeNormalize(toTarget), _worldUp) * glm::inverse(_axisFrame);
    t.SetRotation(math::Slerp(restWorld, aim, weight));
}

}  // namespace engine
