#pragma once

#include <functional>
#include <span>
#include <type_traits>
#include <vector>

#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenValue.h"

namespace engine {

class World;

// Shortcuts that make tweens. A tween made on a transform has the transform as its target, one
// made on a component (a graphic, a rect transform) has the component. Tweens without a target
// (getter/setter tweens, delayed calls, sequences) run in the current world.
class Tweens {
public:
    using Property = detail::TweenProperty;

    // --- values through a getter and a setter (float, double, int, Vec2, Vec3, Vec4, Color) ---
    // The getter and setter are kept as given (no std::function around them), so small lambdas
    // make no heap allocation.
    template <class T, class Getter, class Setter>
    static Tween To(Getter&& getter, Setter&& setter, std::type_identity_t<T> end, float duration) {
        TweenManager* m = CurrentManager("Tweens::To");
        if (!m) return {};
        if (IsEmpty(getter) || IsEmpty(setter)) {
            Log::Warning("Tweens::To: a getter and a setter are needed");
            return {};
        }
        if constexpr (std::is_invocable_v<Getter&> && std::is_invocable_v<Setter&, T>) {
            Tween t = m->NewTween(Property::Custom, duration, {});
            detail::TweenRecord* r = m->Resolve(t);
            r->getter = [g = std::forward<Getter>(getter)]() mutable {
                return detail::TweenValue<T>::ToVec4(static_cast<T>(g()));
            };
            r->setter = [s = std::forward<Setter>(setter)](const Vec4& v) mutable { s(detail::TweenValue<T>::FromVec4(v)); };
            r->end = detail::TweenValue<T>::ToVec4(end);
            return t;
        } else {
            return {};
        }
    }

    // Calls fn after the seconds (of game time, or real time when asked).
    static Tween DelayedCall(float seconds, Function<void()> fn, bool realTime = false);
    static engine::Sequence Sequence();

    // --- transforms ---
    static Tween MoveTo(Transform& t, const Vec3& end, float duration);
    static Tween MoveXTo(Transform& t, float x, float duration) { return MoveAxis(t, Property::Position, 0, x, duration); }
    static Tween MoveYTo(Transform& t, float y, float duration) { return MoveAxis(t, Property::Position, 1, y, duration); }
    static Tween MoveZTo(Transform& t, float z, float duration) { return MoveAxis(t, Property::Position, 2, z, duration); }
    static Tween LocalMoveTo(Transform& t, const Vec3& end, float duration);
    static Tween LocalMoveXTo(Transform& t, float x, float duration) {
        return MoveAxis(t, Property::LocalPosition, 0, x, duration);
    }
    static Tween LocalMoveYTo(Transform& t, float y, float duration) {
        return MoveAxis(t, Property::LocalPosition, 1, y, duration);
    }
    static Tween LocalMoveZTo(Transform& t, float z, float duration) {
        return MoveAxis(t, Property::LocalPosition, 2, z, duration);
    }
    static Tween RotateTo(Transform& t, const Quat& end, float duration);
    // Euler angles in degrees; in the additive modes they are a delta.
    static Tween RotateTo(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    static Tween LocalRotateTo(Transform& t, const Quat& end, float duration);
    static Tween LocalRotateTo(Transform& t, const Vec3& euler, float duration, RotateMode mode = RotateMode::Fast);
    // Turns by the Euler delta around the transform's own axes.
    static Tween RotateBy(Transform& t, const Vec3& delta, float duration) {
        return LocalRotateTo(t, delta, duration, RotateMode::LocalAxisAdd);
    }
    static Tween ScaleTo(Transform& t, const Vec3& end, float duration);
    static Tween ScaleTo(Transform& t, float end, float duration) { return ScaleTo(t, Vec3(end), duration); }

    // Punches swing out along the punch and back, vibrato times, shrinking, and end where they
    // began; elasticity (0..1) is how far they swing back past the start.
    static Tween PunchPosition(Transform& t, const Vec3& punch, float duration, float vibrato = 10, float elasticity = 1);
    static Tween PunchRotation(Transform& t, const Vec3& punch, float duration, float vibrato = 10, float elasticity = 1);
    static Tween PunchScale(Transform& t, const Vec3& punch, float duration, float vibrato = 10, float elasticity = 1);
    // Shakes jump between vibrato random offsets within the strength, fading out when asked, and
    // end where they began. Deterministic per world.
    static Tween ShakePosition(Transform& t, float duration, const Vec3& strength, int vibrato = 10, bool fadeOut = true);
    static Tween ShakeRotation(Transform& t, float duration, const Vec3& strength, int vibrato = 10, bool fadeOut = true);
    static Tween ShakeScale(Transform& t, float duration, const Vec3& strength, int vibrato = 10, bool fadeOut = true);
    // Moves to the end in `jumps` hops that rise `power` above the straight line.
    static Tween JumpTo(Transform& t, const Vec3& end, float power, int jumps, float duration, bool local = false);
    // Straight segments from the current position through the points, at an even speed.
    static Tween PathTo(Transform& t, std::span<const Vec3> points, float duration, bool local = false);

    // --- UI: any type with GetColor()/SetColor(Color) (images, labels) or
    // AnchoredPosition()/SetAnchoredPosition(Vec2) (rect transforms) ---
    template <class G>
    static Tween ColorTo(G& graphic, const Color& end, float duration) {
        G* g = &graphic;
        return Make<Color>(g, [g] { return g->GetColor(); }, [g](Color c) { g->SetColor(c); }, end, duration);
    }
    // Fades the alpha alone, leaving the colour as it is at each step.
    template <class G>
    static Tween FadeTo(G& graphic, float alpha, float duration) {
        G* g = &graphic;
        return Make<float>(
            g, [g] { return g->GetColor().a; },
            [g](float a) {
                Color c = g->GetColor();
                c.a = a;
                g->SetColor(c);
            },
            alpha, duration);
    }
    template <class R>
    static Tween AnchorPosTo(R& rect, const Vec2& end, float duration, bool snapping = false) {
        R* p = &rect;
        Tween t = Make<Vec2>(p, [p] { return p->AnchoredPosition(); }, [p](Vec2 v) { p->SetAnchoredPosition(v); }, end,
                             duration);
        return t.SetSnapping(snapping);
    }

    // --- kills and queries (in the target's world) ---
    template <class T>
    static int Kill(T* target, bool complete = false) {
        TweenManager* m = ManagerOf(target);
        return m ? m->Kill(target, complete) : 0;
    }
    static int Kill(Transform& target, bool complete = false) { return Kill(&target, complete); }
    template <class T>
    static bool IsTweening(T* target) {
        TweenManager* m = ManagerOf(target);
        return m && m->IsTweening(target);
    }
    static int KillById(const TweenId& id, bool complete = false);
    static int KillAll(bool complete = false);

    // The current world's tween system (made on first use); null with no world.
    static TweenManager* CurrentManager(const char* what);

private:
    template <class F>
    static bool IsEmpty(const F& f) {
        if constexpr (std::is_same_v<std::decay_t<F>, std::nullptr_t>) {
            return true;
        } else if constexpr (std::is_constructible_v<bool, const F&>) {
            return !static_cast<bool>(f);
        } else {
            return false;
        }
    }

    static TweenManager* ManagerOf(World& world);
    static Tween MoveAxis(Transform& t, Property property, int axis, float value, float duration);
    static Tween OnTransform(Transform& t, Property property, float duration);
    static Tween Rotation(Transform& t, Property property, const Vec3& euler, const Quat* end, float duration,
                          RotateMode mode);
    static Tween Oscillation(Transform& t, Property property, const Vec3& amount, float duration, float a, float b);

    // The existing tween system of the target's world (kills make none).
    template <class T>
    static TweenManager* ManagerOf(T* target) {
        if (!target) return nullptr;
        World* w = nullptr;
        if constexpr (std::is_same_v<std::remove_cv_t<T>, Transform>) {
            w = &target->GetObject().GetWorld();
        } else if constexpr (std::is_same_v<std::remove_cv_t<T>, Object> || std::is_base_of_v<Component, T>) {
            w = &target->GetWorld();
        } else {
            w = World::Current();
        }
        return w ? w->FindSystem<TweenManager>() : nullptr;
    }

    template <class V, class Target, class Get, class Set>
    static Tween Make(Target* target, Get get, Set set, const V& end, float duration) {
        TweenManager* m = nullptr;
        if constexpr (std::is_base_of_v<Component, Target>) {
            m = ManagerOf(target->GetWorld());
        } else {
            m = CurrentManager("UI tween");
        }
        if (!m) return {};
        Tween t = m->NewTween(Property::Custom, duration, detail::TweenTargetOf(target));
        detail::TweenRecord* r = m->Resolve(t);
        r->getter = [get]() { return detail::TweenValue<V>::ToVec4(get()); };
        r->setter = [set](const Vec4& v) { set(detail::TweenValue<V>::FromVec4(v)); };
        r->end = detail::TweenValue<V>::ToVec4(end);
        return t;
    }
};

}  // namespace engine
