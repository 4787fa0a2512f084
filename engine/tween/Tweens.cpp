/*
 * Builds tweens by asking a world's TweenManager for a pooled record and then filling in its end
 * value and shape. Transform tweens go through OnTransform and run in the transform's own world;
 * delayed calls and sequences run in the current world and come back as empty handles when there
 * is none. Nothing is written to a transform here: the record is only set up, and the manager
 * reads it once the tween runs.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {

// GetSystem yields a reference, so the result is never null and callers may use it unchecked.
TweenManager* Tweens::ManagerOf(World& world) { return &world.GetSystem<TweenManager>(); }

// The text in what only names the caller in the warning. Callers must handle null.
TweenManager* Tweens::CurrentManager(const char* what) {
    World* w = World::Current();
    if (!w) {
        Log::Warning(std::string(what) + ": there is no world to run the tween in");
        return nullptr;
    }
    return ManagerOf(*w);
}

Tween Tweens::DelayedCall(float seconds, Function<void()> fn, bool realTime) {
    TweenManager* m = CurrentManager("Tweens::DelayedCall");
    if (!m) return {};
    // A zero-duration tween completes on its first update after the delay, so the delay alone sets
    // the time of the call: with 2 seconds, fn runs as OnComplete on the update that ends those 2
    // seconds. Property::None means no value is written.
    Tween t = m->NewTween(Property::None, 0, {});
    t.SetDelay(seconds).SetRealTime(realTime).OnComplete(std::move(fn));
    return t;
}

engine::Sequence Tweens::Sequence() {
    TweenManager* m = CurrentManager("Tweens::Sequence");
    if (!m) return {};
    return m->NewSequence();
}

// Common base of the transform tweens. It sets both the target, by which kills find the tween, and
// the pointer the record keeps to the transform.
Tween Tweens::OnTransform(Transform& t, Property property, float duration) {
    TweenManager* m = ManagerOf(t.GetObject().GetWorld());
    Tween tween = m->NewTween(property, duration, detail::TweenTargetOf(&t));
    // Resolve is not checked for null because the handle was just made by this same manager.
    m->Resolve(tween)->transform = &t;
    return tween;
}

Tween Tweens::MoveTo(Transform& t, const Vec3& end, float duration) {
    Tween tween = OnTransform(t, Property::Position, duration);
    t.GetObject().GetWorld().GetSystem<TweenManager>().Resolve(tween)->end = Vec4(end, 0);
    return tween;
}

Tween Tweens::LocalMoveTo(Transform& t, const Vec3& end, float duration) {
    Tween tween = OnTransform(t, Property::LocalPosition, duration);
    t.GetObject().GetWorld().GetSystem<TweenManager>().Resolve(tween)->end = Vec4(end, 0);
    return tween;
}

// The axis is 0, 1 or 2 for x, y or z. Moving y to 5 stores the end (0, 5, 0, 0) and the mask 1 <<
// 1 = 2; the zeros are placeholders, since the mask leaves x and z alone.
Tween Tweens::MoveAxis(Transform& t, Property property, int axis, float value, float duration) {
    Tween tween = OnTransform(t, property, duration);
    detail::TweenRecord* r = t.GetObject().GetWorld().GetSystem<TweenManager>().Resolve(tween);
    r->end = Vec4(0);
    r->end[axis] = value;
    r->axisMask = static_cast<std::uint8_t>(1u << axis);
    return tween;
}

Tween Tweens::ScaleTo(Transform& t, const Vec3& end, float duration) {
    Tween tween = OnTransform(t, Property::LocalScale, duration);
    t.GetObject().GetWorld().GetSystem<TweenManager>().Resolve(tween)->end = Vec4(end, 0);
    return tween;
}

// Takes the end in one of two forms: a null end pointer means the Euler angles and mode describe
// the turn, otherwise endIsQuat marks endRotation as the goal and the quaternion overloads pass
// zero angles.
Tween Tweens::Rotation(Transform& t, Property property, const Vec3& euler, const Quat* end, float duration,
                       RotateMode mode) {
    Tween tween = OnTransform(t, property, duration);
    detail::TweenRecord* r = t.GetObject().GetWorld().GetSystem<TweenManager>().Resolve(tween);
    r->end = Vec4(euler, 0);
    r->rotateMode = mode;
    if (end) {
        r->endIsQuat = true;
        // Normalized because a rotation needs a unit quaternion, and the caller's may have drifted
        // from unit length.
        r->endRotation = glm::normalize(*end);
    }
    return tween;
}

Tween Tweens::RotateTo(Transform& t, const Quat& end, float duration) {
    return Rotation(t, Property::Rotation, Vec3(0), &end, duration, RotateMode::Fast);
}
Tween Tweens::RotateTo(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return Rotation(t, Property::Rotation, euler, nullptr, duration, mode);
}
Tween Tweens::LocalRotateTo(Transform& t, const Quat& end, float duration) {
    return Rotation(t, Property::LocalRotation, Vec3(0), &end, duration, RotateMode::Fast);
}
Tween Tweens::LocalRotateTo(Transform& t, const Vec3& euler, float duration, RotateMode mode) {
    return Rotation(t, Property::LocalRotation, euler, nullptr, duration, mode);
}

// Shared by punches and shakes. The meaning of a and b depends on the property: vibrato and
// elasticity for a punch, vibrato and a 1 or 0 fade flag for a shake.
Tween Tweens::Oscillation(Transform& t, Property property, const Vec3& amount, float duration, float a, float b) {
    Tween tween = OnTransform(t, property, duration);
    TweenManager& m = t.GetObject().GetWorld().GetSystem<TweenManager>();
    detail::TweenRecord* r = m.Resolve(tween);
    r->end = Vec4(amount, 0);
    r->shape = Vec4(a, b, 0, 0);
    // Takes the current seed and then steps it, so tweens made one after another get different
    // seeds. Punches step it too, so the seed a shake gets depends on how many of both were made
    // before it in this world. The unsigned arithmetic wraps around by definition.
    r->seed = m._nextSeed;
    m._nextSeed = m._nextSeed * 1664525u + 1013904223u;
    // The decay is part of the shape; an ease on top would bunch the swings.
    r->ease = Ease::Linear;
    return tween;
}

Tween Tweens::PunchPosition(Transform& t, const Vec3& punch, float duration, float vibrato, float elasticity) {
    return Oscillation(t, Property::PunchPosition, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchRotation(Transform& t, const Vec3& punch, float duration, float vibrato, float elasticity) {
    return Oscillation(t, Property::PunchRotation, punch, duration, vibrato, elasticity);
}
Tween Tweens::PunchScale(Transform& t, const Vec3& punch, float duration, float vibrato, float elasticity) {
    return Oscillation(t, Property::PunchScale, punch, duration, vibrato, elasticity);
}
Tween Tweens::ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato, bool fadeOut) {
    return Oscillation(t, Property::ShakePosition, strength, duration, static_cast<float>(vibrato), fadeOut ? 1.0f : 0.0f);
}
Tween Tweens::ShakeRotation(Transform& t, float duration, const Vec3& strength, int vibrato, bool fadeOut) {
    return Oscillation(t, Property::ShakeRotation, strength, duration, static_cast<float>(vibrato), fadeOut ? 1.0f : 0.0f);
}
Tween Tweens::ShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato, bool fadeOut) {
    return Oscillation(t, Property::ShakeScale, strength, duration, static_cast<float>(vibrato), fadeOut ? 1.0f : 0.0f);
}

Tween Tweens::JumpTo(Transform& t, const Vec3& end, float power, int jumps, float duration, bool local) {
    Tween tween = OnTransform(t, local ? Property::LocalJump : Property::Jump, duration);
    detail::TweenRecord* r = t.GetObject().GetWorld().GetSystem<TweenManager>().Resolve(tween);
    r->end = Vec4(end, 0);
    // At least one hop is stored: a count of 0 or -3 becomes 1.
    r->shape = Vec4(power, static_cast<float>(std::max(1, jumps)), 0, 0);
    return tween;
}

Tween Tweens::PathTo(Transform& t, std::span<const Vec3> points, float duration, bool local) {
    Tween tween = OnTransform(t, local ? Property::LocalPath : Property::Path, duration);
    detail::TweenRecord* r = t.GetObject().GetWorld().GetSystem<TweenManager>().Resolve(tween);
    // Room for the start, prepended when the tween begins.
    r->path.reserve(points.size() + 1);
    r->pathLength.reserve(points.size() + 1);
    // The points are copied, so the caller's span need not outlive this call. Three points fill
    // three of the four reserved slots, leaving one for the start.
    r->path.assign(points.begin(), points.end());
    return tween;
}

// Looks only in the current world. FindSystem may return null, and then, as with no world, there
// is nothing to kill and the count is 0.
int Tweens::KillById(const TweenId& id, bool complete) {
    World* w = World::Current();
    TweenManager* m = w ? w->FindSystem<TweenManager>() : nullptr;
    return m ? m->KillById(id, complete) : 0;
}

int Tweens::KillAll(bool complete) {
    World* w = World::Current();
    // Uses FindSystem, not GetSystem, so that a kill does not create a tween system just to find
    // it empty.
    TweenManager* m = w ? w->FindSystem<TweenManager>() : nullptr;
    return m ? m->KillAll(complete) : 0;
}

}  // namespace engine
