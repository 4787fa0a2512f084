/*
 * Owns the tween records and moves them once per frame. A new record waits in _pending until
 * Recycle puts it in _active; Advance then counts its delay, has its start values read once and
 * turns elapsed time into a loop and a position within it. Render eases that position and either
 * writes the value through Apply or moves a sequence's children, which pass through Render in
 * turn. Callbacks may kill the tween that runs them, so killed is checked again after them. A kill
 * only marks the record and raises its generation; Recycle frees the slot later, once no callback
 * is running.
 */
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace engine {

using detail::kNoTween;
using detail::TweenKind;
using detail::TweenProperty;

namespace {

// Crossing more loop ends than this in one update skips the whole loops in between.
constexpr int kMaxLoopCrossings = 256;
constexpr std::size_t kSequenceRoom = 4;

// A hash to [-1, 1]: shakes are deterministic and need no stored waypoints.
float Signed01(std::uint32_t seed, std::uint32_t i, std::uint32_t axis) {
    // Unsigned multiplication wraps by definition, so the same seed, waypoint and axis give the
    // same value on every run.
    std::uint32_t h = seed ^ (i * 0x85ebca6bu) ^ (axis * 0xc2b2ae35u);
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // Maps the whole 32-bit range linearly: a hash of 0 gives -1 and the largest gives 1.
    return static_cast<float>(h) / 4294967295.0f * 2.0f - 1.0f;
}

Vec3 Xyz(const Vec4& v) { return {v.x, v.y, v.z}; }

Vec3 Round(const Vec3& v) { return {std::round(v.x), std::round(v.y), std::round(v.z)}; }

// An oscillation that decays to nothing; elasticity scales the swings back past the start.
Vec3 PunchOffset(const detail::TweenRecord& r, float t) {
    // shape.x is the number of full swings, at least one, and shape.y scales the negative half of
    // each. With one swing and elasticity 0.5, t = 0.25 gives 0.75 of `end`, and t = 0.75 gives -1
    // * 0.5 * 0.25 = -0.125 of it.
    t = math::Clamp01(t);
    const float vibrato = std::max(1.0f, r.shape.x);
    float s = std::sin(2.0f * math::Pi * vibrato * t);
    if (s < 0) s *= math::Clamp01(r.shape.y);
    return Xyz(r.end) * (s * (1.0f - t));
}

// Straight moves between random waypoints that shrink towards the end when fading.
Vec3 ShakeOffset(const detail::TweenRecord& r, float t) {
    t = math::Clamp01(t);
    // shape.x is the number of straight legs, at least one, and a non-zero shape.y turns fading
    // on.
    const int n = std::max(1, static_cast<int>(r.shape.x));
    const bool fade = r.shape.y != 0;
    const Vec3 strength = Xyz(r.end);
    auto waypoint = [&](int k) -> Vec3 {
        // The first and last waypoints are zero, so the shake leaves from and returns to the start
        // value even without fading.
        if (k <= 0 || k >= n) return Vec3(0);
        const auto u = static_cast<std::uint32_t>(k);
        const Vec3 dir(Signed01(r.seed, u, 0), Signed01(r.seed, u, 1), Signed01(r.seed, u, 2));
        const float decay = fade ? 1.0f - static_cast<float>(k) / static_cast<float>(n) : 1.0f;
        return dir * strength * decay;
    };
    const float f = t * static_cast<float>(n);
    // With 4 legs, t = 0.375 gives f = 1.5: halfway from waypoint 1 to waypoint 2. The cap keeps t
    // = 1 inside the last leg, where the mix factor becomes 1.
    const int i = std::min(static_cast<int>(f), n - 1);
    return glm::mix(waypoint(i), waypoint(i + 1), f - static_cast<float>(i));
}

bool IsTransformProperty(TweenProperty p) { return p != TweenProperty::None && p != TweenProperty::Custom; }

}  // namespace

// _life holds this object's address and handles keep weak references to it, so resetting it in the
// destructor cuts them all off at once.
TweenManager::TweenManager(World& world) : WorldSystem(world), _life(std::make_shared<TweenManager*>(this)) {
    _records.reserve(256);
    _free.reserve(256);
    _active.reserve(256);
    _pending.reserve(64);
    _killed.reserve(64);
}

TweenManager::~TweenManager() {
    // Handles see the manager gone from here on; tweens die without callbacks with their world.
    _life.reset();
}

void TweenManager::Reserve(std::size_t records) {
    if (_records.size() >= records) return;
    _records.reserve(records);
    _free.reserve(records);
    _active.reserve(records);
    _pending.reserve(records);
    _killed.reserve(records);
    while (_records.size() < records) {
        auto r = std::make_unique<Record>();
        r->index = static_cast<std::uint32_t>(_records.size());
        r->items.reserve(kSequenceRoom);
        _free.push_back(r->index);
        _records.push_back(std::move(r));
    }
    // Hand out low indices first, so a pool reserved up front is walked in order.
    std::sort(_free.begin(), _free.end(), std::greater<>());
}

// --- records ---------------------------------------------------------------------------------

TweenManager::Record& TweenManager::Acquire(TweenKind kind) {
    std::uint32_t index;
    if (!_free.empty()) {
        index = _free.back();
        _free.pop_back();
    } else {
        index = static_cast<std::uint32_t>(_records.size());
        // Records are allocated one by one, so a Record& held across a callback stays valid when
        // that callback creates tweens and _records grows.
        _records.push_back(std::make_unique<Record>());
        _records.back()->index = index;
        // Any record may later hold a sequence; room for a short one is kept across reuses.
        _records.back()->items.reserve(kSequenceRoom);
    }
    Record& r = *_records[index];
    r.Reset();
    r.inUse = true;
    r.kind = kind;
    r.ease = kind == TweenKind::Sequence ? Ease::Linear : _defaultEase;
    // Sequences and tweens alike start out at the top level; one that gets a parent before the
    // next Recycle is dropped there and never becomes active.
    _pending.push_back(index);
    return r;
}

TweenManager::Record* TweenManager::RecordAt(std::uint32_t index, std::uint32_t generation) const {
    if (index >= _records.size()) return nullptr;
    Record* r = _records[index].get();
    // A killed record stays in use until it is recycled, so killed is tested as well. The
    // generation rejects handles to an earlier tween in the same slot.
    if (!r->inUse || r->killed || r->generation != generation) return nullptr;
    return r;
}

TweenManager::Record& TweenManager::Root(Record& r) {
    Record* p = &r;
    while (p->parent != kNoTween) p = _records[p->parent].get();
    return *p;
}

detail::TweenRecord* TweenManager::Resolve(const TweenHandle& handle) {
    // Indices mean something only within one manager; a handle from another world could otherwise
    // hit an unrelated record here.
    if (handle.Manager() != this) return nullptr;
    return RecordAt(handle.Index(), handle.Generation());
}

Tween TweenManager::NewTween(TweenProperty property, float duration, const detail::TweenTarget& target) {
    Record& r = Acquire(TweenKind::Tweener);
    r.property = property;
    // A negative, zero or non-finite duration becomes 0, which Advance treats as finished on its
    // first update unless the tween is endless. For a speed-based tween this number is the speed
    // until ReadStart replaces it.
    r.duration = std::isfinite(duration) && duration > 0 ? duration : 0.0f;
    r.target = target.identity;
    r.life = detail::AnchorRef(target.anchor);
    Tween t;
    t.Bind(_life, r.index, r.generation);
    return t;
}

Sequence TweenManager::NewSequence() {
    Record& r = Acquire(TweenKind::Sequence);
    Sequence s;
    s.Bind(_life, r.index, r.generation);
    return s;
}

// Brings the lists up to date before a frame is played. Dead and nested indices leave _active and
// _pending before any slot is freed; the other way round, a reused index could stand in _active
// twice and its tween would advance twice per frame.
void TweenManager::Recycle() {
    auto keep = [this](std::uint32_t i) {
        const Record& r = *_records[i];
        return r.inUse && !r.killed && r.parent == kNoTween;
    };
    std::erase_if(_active, [&](std::uint32_t i) { return !keep(i); });
    for (std::uint32_t i : _pending)
        if (keep(i)) _active.push_back(i);
    _pending.clear();
    // A record whose callback is still on the stack keeps its callables until it returns.
    if (_callbackDepth > 0) return;
    for (std::uint32_t i : _killed) {
        Record& r = *_records[i];
        r.Reset();
        _free.push_back(i);
    }
    _killed.clear();
}

// --- the frame -------------------------------------------------------------------------------

void TweenManager::OnPhase(FramePhase phase) {
    // The other phases are ignored, so tweens advance at one fixed point of the frame.
    if (phase != FramePhase::Tweens) return;
    Recycle();
    const Time& time = GetWorld().GetTime();
    const double gameDelta = time.DeltaTime();
    const double realDelta = time.RealDeltaTime();
    // Tweens made from callbacks go to _pending and wait for the next frame.
    const std::size_t count = _active.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *_records[_active[i]];
        // The callback of a tween advanced earlier in this loop can have killed this one, while
        // its index stays in _active until the next Recycle.
        if (r.killed || r.parent != kNoTween) continue;
        if (r.TargetDead()) {
            KillSilently(r);
            continue;
        }
        Advance(r, r.realTime ? realDelta : gameDelta);
    }
}

// Runs a callback and returns whether the record is still alive; callers must stop working on it
// when this is false. An empty callable counts as success.
bool TweenManager::Fire(Record& r, Function<void()>& fn, const char* what) {
    if (!fn) return !r.killed;
    // Callbacks can nest on one record, as when OnUpdate calls Complete, so the outer one is
    // restored afterwards. DoSetCallback compares against running to refuse replacing the callable
    // in progress.
    const auto* previous = r.running;
    r.running = &fn;
    ++_callbackDepth;
    World::Guard(nullptr, what, fn);
    --_callbackDepth;
    r.running = previous;
    return !r.killed;
}

// Moves a top-level tween or sequence by dt seconds. Nested children do not come through here;
// MoveSequence places them by absolute time instead.
void TweenManager::Advance(Record& r, double dt) {
    if (!r.playing) return;
    dt *= r.timeScale;
    // Written as a negated test so that NaN also becomes 0. A step of 0 still goes on: an
    // undelayed tween starts and renders its first value even when game time stands still.
    if (!(dt > 0)) dt = 0;
    r.updated = true;
    if (!r.started) {
        r.delayElapsed += static_cast<float>(dt);
        if (r.delayElapsed < r.delay) return;
        // Time left over from the delay is played at once: with a delay of 0.5, 0.4 already waited
        // and a step of 0.25, the tween begins 0.15 in.
        dt = static_cast<double>(r.delayElapsed) - r.delay;
        if (!Start(r)) return;
    }
    // Must be read after Start, because a speed-based tween gets its duration there.
    const double d = r.duration;
    if (d <= 0) {
        // Zero-length loops are all over at once; endless ones hold the end value.
        const std::int64_t last = r.Endless() ? 0 : r.loops - 1;
        r.loop = last;
        Render(r, last, 0, true);
        if (r.killed || !Fire(r, r.onUpdate, "tween OnUpdate")) return;
        if (r.Endless()) return;
        if (!Fire(r, r.onStepComplete, "tween OnStepComplete")) return;
        Finish(r);
        return;
    }
    double remaining = dt;
    int crossings = 0;
    // Each pass either ends inside the current loop or plays it to its end and carries the rest
    // over. With a duration of 1, a position of 0.75, a step of 0.5 and two loops, the first pass
    // renders 1 and fires OnStepComplete, and the second renders loop 1 at 0.25.
    for (;;) {
        const double space = d - r.loopPosition;
        if (remaining < space) {
            r.loopPosition += remaining;
            Render(r, r.loop, r.loopPosition, true);
            if (r.killed) return;
            break;
        }
        remaining -= space;
        r.loopPosition = d;
        // The exact end is rendered before moving on, so a large step cannot skip the end value or
        // the sequence callbacks placed near it.
        Render(r, r.loop, d, true);
        if (r.killed) return;
        if (!r.Endless() && r.loop + 1 >= r.loops) {
            if (!Fire(r, r.onUpdate, "tween OnUpdate")) return;
            if (!Fire(r, r.onStepComplete, "tween OnStepComplete")) return;
            Finish(r);
            return;
        }
        if (!Fire(r, r.onStepComplete, "tween OnStepComplete")) return;
        ++r.loop;
        r.loopPosition = 0;
        if (++crossings >= kMaxLoopCrossings && remaining > d) {
            // The skipped loops fire no OnStepComplete. With a duration of 1, 1000 loops, r.loop
            // at 256 and 500.5 seconds left, 500 loops are skipped, leaving loop 756 and 0.5
            // seconds.
            auto skip = static_cast<std::int64_t>(std::floor(remaining / d));
            // Stops at the last loop instead of passing it, so that one is still played and the
            // tween finishes through the normal path.
            if (!r.Endless()) skip = std::min<std::int64_t>(skip, r.loops - 1 - r.loop);
            r.loop += skip;
            remaining -= static_cast<double>(skip) * d;
        }
        if (remaining <= 0) break;  // exactly on a loop end: the next loop renders from the next update
    }
    Fire(r, r.onUpdate, "tween OnUpdate");
}

// Runs once, when the delay is over or the sequence first reaches the tween. Returns false if the
// tween died, either through its target or in OnStart.
bool TweenManager::Start(Record& r) {
    if (r.TargetDead()) {
        KillSilently(r);
        return false;
    }
    if (r.kind == TweenKind::Tweener) ReadStart(r);
    // Set before OnStart runs, so From, SetDelay and SetSpeedBased are already refused inside that
    // callback.
    r.started = true;
    return Fire(r, r.onStart, "tween OnStart");
}

// Captures the current value and resolves the from, relative and axis options into fixed start,
// end and change values, so Apply only has to interpolate. It must run only once per tween: it
// overwrites `end` and inserts into the path, and a second run would apply them again.
void TweenManager::ReadStart(Record& r) {
    Transform* t = r.transform;
    if (IsTransformProperty(r.property) && !t) return;
    Vec4 current(0);
    switch (r.property) {
        case TweenProperty::None: return;
        case TweenProperty::Custom:
            if (r.getter) current = r.getter();
            break;
        case TweenProperty::Position:
        case TweenProperty::Jump:
        case TweenProperty::Path: current = Vec4(t->Position(), 0); break;
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalJump:
        case TweenProperty::LocalPath:
        case TweenProperty::PunchPosition:
        case TweenProperty::ShakePosition: current = Vec4(t->LocalPosition(), 0); break;
        case TweenProperty::LocalScale:
        case TweenProperty::PunchScale:
        case TweenProperty::ShakeScale: current = Vec4(t->LocalScale(), 0); break;
        case TweenProperty::Rotation:
            r.startRotation = t->Rotation();
            current = Vec4(math::ToEuler(r.startRotation), 0);
            break;
        case TweenProperty::LocalRotation:
        case TweenProperty::PunchRotation:
        case TweenProperty::ShakeRotation:
            r.startRotation = t->LocalRotation();
            current = Vec4(math::ToEuler(r.startRotation), 0);
            break;
    }

    float distance = 0;
    switch (r.property) {
        case TweenProperty::PunchPosition:
        case TweenProperty::PunchRotation:
        case TweenProperty::PunchScale:
        case TweenProperty::ShakePosition:
        case TweenProperty::ShakeRotation:
        case TweenProperty::ShakeScale:
            // They end where they began; `end` holds the punch or the strength.
            r.start = current;
            distance = glm::length(Xyz(r.end));
            break;
        case TweenProperty::Path:
        case TweenProperty::LocalPath: {
            // The current position becomes the first point. pathLength then holds the distance
            // travelled up to each point, so points at 0, 2 and 6 units along give 0, 2, 6.
            r.path.insert(r.path.begin(), Xyz(current));
            if (r.from) std::reverse(r.path.begin(), r.path.end());
            r.pathLength.clear();
            float total = 0;
            r.pathLength.push_back(0);
            for (std::size_t i = 1; i < r.path.size(); ++i) {
                total += glm::length(r.path[i] - r.path[i - 1]);
                r.pathLength.push_back(total);
            }
            distance = total;
            break;
        }
        case TweenProperty::Rotation:
        case TweenProperty::LocalRotation: {
            const Vec3 given = Xyz(r.end);
            const Quat current_q = r.startRotation;
            // A quaternion target has no Euler angles to count turns with, so it uses Fast
            // whatever the mode.
            switch (r.endIsQuat ? RotateMode::Fast : r.rotateMode) {
                case RotateMode::Fast: {
                    Quat target = r.endIsQuat ? r.endRotation : math::Euler(given);
                    if (r.relative && !r.endIsQuat) target = current_q * math::Euler(given);
                    if (r.hasFromValue) {
                        r.startRotation = math::Euler(Xyz(r.fromValue));
                        r.endRotation = target;
                    } else if (r.from) {
                        r.startRotation = target;
                        r.endRotation = current_q;
                    } else {
                        r.endRotation = target;
                    }
                    distance = math::Angle(r.startRotation, r.endRotation);
                    break;
                }
                // Interpolates the angles themselves, so going from 0 to 720 makes two full turns
                // where Fast would see equal orientations and stay still.
                case RotateMode::FastBeyond360: {
                    const Vec3 cur = Xyz(current);
                    const Vec3 target = r.relative ? cur + given : given;
                    Vec3 from = cur, to = target;
                    if (r.hasFromValue) {
                        from = Xyz(r.fromValue);
                    } else if (r.from) {
                        from = target;
                        to = cur;
                    }
                    r.start = Vec4(from, 0);
                    r.change = Vec4(to - from, 0);
                    distance = glm::length(to - from);
                    break;
                }
                case RotateMode::LocalAxisAdd:
                case RotateMode::WorldAxisAdd:
                    // A delta from wherever it is; a from-tween starts turned by the delta and turns back.
                    r.change = Vec4(given, 0);
                    if (r.from) {
                        const Quat turn = math::Euler(given);
                        // Multiplying the delta on the right turns about the object's own axes, on
                        // the left about the outer ones. Apply uses the same order.
                        r.startRotation = r.rotateMode == RotateMode::LocalAxisAdd ? current_q * turn : turn * current_q;
                        r.change = Vec4(-given, 0);
                    }
                    distance = glm::length(given);
                    break;
            }
            break;
        }
        default: {
            // Plain values: custom, positions, scale, jumps.
            const Vec4 given = r.end;
            // `given` was copied because `end` is overwritten here. With a current value of 10 and
            // a relative 3, a plain tween runs 10 to 13 and From() runs 13 to 10; From(2) runs 2
            // to 5.
            if (r.hasFromValue) {
                r.start = r.fromValue;
                r.end = r.relative ? r.start + given : given;
            } else if (r.from) {
                r.start = r.relative ? current + given : given;
                r.end = current;
            } else {
                r.start = current;
                r.end = r.relative ? current + given : given;
            }
            // One bit per axis, 0x7 being all three. Unselected axes get equal ends, so they add
            // nothing to the change or to the distance used for speed.
            if (r.axisMask != 0x7) {
                for (int i = 0; i < 3; ++i)
                    if (!(r.axisMask & (1u << i))) r.start[i] = r.end[i] = current[i];
            }
            r.change = r.end - r.start;
            distance = glm::length(r.change);
            break;
        }
    }
    if (r.speedBased) {
        const float speed = r.duration;
        // A distance of 10 at speed 4 lasts 2.5 seconds. A speed of 0 gives a zero duration, so
        // the tween jumps to its end instead of never arriving.
        r.duration = speed > 0 ? distance / speed : 0.0f;
    }
}

void TweenManager::Render(Record& r, std::int64_t loop, double position, bool callbacks) {
    const double d = r.duration;
    // Odd yoyo loops play backwards: with a duration of 2, 0.5 seconds into loop 1 is local time
    // 1.5, so t = 0.75.
    const bool backwards = r.loopType == LoopType::Yoyo && (loop % 2) == 1;
    float t;
    if (d > 0) {
        const double local = backwards ? d - position : position;
        t = math::Clamp01(static_cast<float>(local / d));
    } else {
        // With no length there is only the loop's final value, which is the start value for a
        // backward loop.
        t = backwards ? 0.0f : 1.0f;
    }
    const float eased = Easing::Evaluate(r.ease, t, r.overshoot, r.amplitude, r.period);
    if (r.kind == TweenKind::Sequence) {
        // Easing bends the sequence's own timeline. Eases that overshoot leave 0 to 1, so the
        // result is clamped to times that exist on it.
        RenderSequence(r, loop, std::clamp(static_cast<double>(eased) * d, 0.0, d), callbacks);
    } else {
        Apply(r, loop, eased);
    }
}

void TweenManager::Apply(Record& r, std::int64_t loop, float e) {
    Transform* t = r.transform;
    if (IsTransformProperty(r.property) && !t) return;
    // Incremental loops carry on from where the last one ended.
    const float p = r.loopType == LoopType::Incremental ? e + static_cast<float>(loop) : e;
    switch (r.property) {
        case TweenProperty::None: return;
        case TweenProperty::Custom: {
            Vec4 v = r.start + r.change * p;
            if (r.snapping) v = glm::round(v);
            if (r.setter) r.setter(v);
            return;
        }
        case TweenProperty::Position:
        case TweenProperty::LocalPosition:
        case TweenProperty::LocalScale: {
            Vec3 v = Xyz(r.start) + Xyz(r.change) * p;
            if (r.snapping) v = Round(v);
            const bool world = r.property == TweenProperty::Position;
            if (r.axisMask != 0x7) {
                // Axes outside the mask keep whatever they hold now rather than the value read at
                // the start, so another tween can drive them at the same time.
                const Vec3 now = world ? t->Position() : t->LocalPosition();
                for (int i = 0; i < 3; ++i)
                    if (!(r.axisMask & (1u << i))) v[i] = now[i];
            }
            if (world) {
                t->SetPosition(v);
            } else if (r.property == TweenProperty::LocalPosition) {
                t->SetLocalPosition(v);
            } else {
                t->SetLocalScale(v);
            }
            return;
        }
        case TweenProperty::Rotation:
        case TweenProperty::LocalRotation: {
            Quat q;
            switch (r.endIsQuat ? RotateMode::Fast : r.rotateMode) {
                // Uses e rather than p: slerp runs between two fixed orientations, so each
                // incremental loop repeats the same arc.
                case RotateMode::Fast: q = glm::slerp(r.startRotation, r.endRotation, e); break;
                case RotateMode::FastBeyond360: q = math::Euler(Xyz(r.start) + Xyz(r.change) * p); break;
                case RotateMode::LocalAxisAdd: q = r.startRotation * math::Euler(Xyz(r.change) * p); break;
                case RotateMode::WorldAxisAdd: q = math::Euler(Xyz(r.change) * p) * r.startRotation; break;
            }
            if (r.property == TweenProperty::Rotation) {
                t->SetRotation(q);
            } else {
                t->SetLocalRotation(q);
            }
            return;
        }
        case TweenProperty::PunchPosition: t->SetLocalPosition(Xyz(r.start) + PunchOffset(r, e)); return;
        case TweenProperty::PunchScale: t->SetLocalScale(Xyz(r.start) + PunchOffset(r, e)); return;
        case TweenProperty::PunchRotation: t->SetLocalRotation(r.startRotation * math::Euler(PunchOffset(r, e))); return;
        case TweenProperty::ShakePosition: t->SetLocalPosition(Xyz(r.start) + ShakeOffset(r, e)); return;
        case TweenProperty::ShakeScale: t->SetLocalScale(Xyz(r.start) + ShakeOffset(r, e)); return;
        case TweenProperty::ShakeRotation: t->SetLocalRotation(r.startRotation * math::Euler(ShakeOffset(r, e))); return;
        case TweenProperty::Jump:
        case TweenProperty::LocalJump: {
            Vec3 v = Xyz(r.start) + Xyz(r.change) * p;
            // Each jump is a parabola over its share of the eased time.
            const float jt = math::Clamp01(e);
            // shape.x is the height and shape.y the number of jumps. With height 2 and two jumps,
            // e = 0.25 gives frac = 0.5, the top of the first jump, and adds 2.
            const float count = std::max(1.0f, r.shape.y);
            const float f = jt * count;
            // Forces a landing at the end; a count of 2.5 would otherwise stop at frac 0.5, in
            // mid-air.
            const float frac = jt >= 1.0f ? 0.0f : f - std::floor(f);
            v.y += r.shape.x * 4.0f * frac * (1.0f - frac);
            if (r.snapping) v = Round(v);
            if (r.property == TweenProperty::Jump) {
                t->SetPosition(v);
            } else {
                t->SetLocalPosition(v);
            }
            return;
        }
        case TweenProperty::Path:
        case TweenProperty::LocalPath: {
            if (r.path.empty()) return;
            Vec3 v = r.path.back();
            const float total = r.pathLength.empty() ? 0.0f : r.pathLength.back();
            if (total > 0) {
                const float s = math::Clamp01(e) * total;
                // Finds the first point further along than s. With lengths 0, 2, 6 and s = 3 that
                // is point 2, and u = (3 - 2) / 4 = 0.25. At the full length nothing is found and
                // v stays the last point.
                const auto it = std::upper_bound(r.pathLength.begin(), r.pathLength.end(), s);
                const auto i = static_cast<std::size_t>(std::max<std::ptrdiff_t>(1, it - r.pathLength.begin()));
                if (i < r.path.size()) {
                    const float segment = r.pathLength[i] - r.pathLength[i - 1];
                    const float u = segment > 0 ? (s - r.pathLength[i - 1]) / segment : 1.0f;
                    v = glm::mix(r.path[i - 1], r.path[i], u);
                }
            }
            if (r.snapping) v = Round(v);
            if (r.property == TweenProperty::Path) {
                t->SetPosition(v);
            } else {
                t->SetLocalPosition(v);
            }
            return;
        }
    }
}

// --- sequences -------------------------------------------------------------------------------

void TweenManager::RenderSequence(Record& r, std::int64_t loop, double position, bool callbacks) {
    if (r.renderedLoop >= 0 && loop != r.renderedLoop && r.loopType != LoopType::Yoyo) {
        // A new pass of a restarting sequence: rewind silently, so the earliest tweens' start values win.
        if (r.sequencePosition > 0) {
            MoveSequence(r, 0, false);
            if (r.killed) return;
        }
        // The rewind leaves zero-length children marked done, and it does not run at all when the
        // position is already 0, so the marks are cleared here for every item.
        for (auto& item : r.items) item.passDone = false;
    }
    r.renderedLoop = loop;
    MoveSequence(r, position, callbacks);
}

// Places a child at an absolute time since its start on the timeline. Returns false if the child
// was killed while rendering.
bool TweenManager::GotoNested(Record& child, double time, bool callbacks) {
    child.position = time;
    const double d = child.duration;
    std::int64_t loop;
    double position;
    if (d <= 0) {
        loop = child.Endless() ? 0 : child.loops - 1;
        position = 0;
    } else {
        loop = static_cast<std::int64_t>(std::floor(time / d));
        // With a duration of 2 and 3 loops, time 5 is loop 2 at position 1. Time 6 would be loop
        // 3, so the cap makes it loop 2 at position 2, its end.
        if (!child.Endless()) loop = std::min<std::int64_t>(loop, child.loops - 1);
        loop = std::max<std::int64_t>(loop, 0);
        position = std::clamp(time - static_cast<double>(loop) * d, 0.0, d);
    }
    child.loop = loop;
    child.loopPosition = position;
    Render(child, loop, position, callbacks);
    return !child.killed;
}

// Moves the playhead and brings the children to it. Forwards, items are started, updated and
// completed; backwards, only children that have started are moved, and passed marks are cleared so
// that the items fire again on the next forward pass. Timeline callbacks do not fire backwards.
void TweenManager::MoveSequence(Record& r, double to, bool callbacks) {
    const double from = r.sequencePosition;
    r.sequencePosition = to;
    if (to >= from) {
        for (std::size_t i = 0; i < r.items.size(); ++i) {
            auto& item = r.items[i];
            if (item.child == kNoTween) {
                if (item.passDone || to < item.start) continue;
                // Marked before the call, so the callback fires once per pass. With callbacks off
                // it is still marked as passed, without running.
                item.passDone = true;
                if (callbacks && !Fire(r, item.callback, "sequence callback")) return;
                continue;
            }
            Record* child = RecordAt(item.child, item.childGeneration);
            if (!child) continue;
            if (child->TargetDead()) {
                KillSilently(*child);
                continue;
            }
            if (to < item.start) continue;
            // Once the playhead is beyond the child, t stays at its full length, so a big step
            // still lands it on its end value.
            const double t = std::min(to - item.start, item.full);
            bool fresh = false;
            if (!child->started) {
                if (!Start(*child)) {
                    // A dead child does not stop the sequence, but killing a child through its
                    // handle kills the root, so the sequence is checked as well.
                    if (r.killed) return;
                    continue;
                }
                fresh = true;
            }
            // A child already at this time is not written again, which leaves a finished child's
            // target free for later items. A fresh one is rendered even if its position happens to
            // equal t.
            if (fresh || t != child->position) {
                if (!GotoNested(*child, t, callbacks) || (callbacks && !Fire(*child, child->onUpdate, "tween OnUpdate"))) {
                    if (r.killed) return;
                    continue;
                }
            }
            if (t >= item.full && !item.passDone) {
                item.passDone = true;
                if (callbacks) {
                    if (!Fire(*child, child->onStepComplete, "tween OnStepComplete") ||
                        !Fire(*child, child->onComplete, "tween OnComplete")) {
                        if (r.killed) return;
                        continue;
                    }
                }
            }
        }
    } else {
        // Backwards (yoyo or rewind): latest first, so the earliest tween's value is the one left.
        for (std::size_t i = r.items.size(); i-- > 0;) {
            auto& item = r.items[i];
            if (item.child == kNoTween) {
                // Rearms the callback when the playhead reaches or passes its time on the way
                // back; it fires on the next forward pass.
                if (to <= item.start) item.passDone = false;
                continue;
            }
            Record* child = RecordAt(item.child, item.childGeneration);
            if (!child || !child->started) continue;
            if (child->TargetDead()) {
                KillSilently(*child);
                continue;
            }
            // Going back before the child's place holds it at time 0, its start value.
            const double t = std::clamp(to - item.start, 0.0, item.full);
            if (t < item.full) item.passDone = false;
            if (t == child->position) continue;
            if (!GotoNested(*child, t, callbacks) || (callbacks && !Fire(*child, child->onUpdate, "tween OnUpdate"))) {
                if (r.killed) return;
            }
        }
    }
}

// --- ending ----------------------------------------------------------------------------------

void TweenManager::Finish(Record& r) {
    // From here on Complete and Kill(true) do nothing, so OnComplete cannot complete the tween
    // again. A plain Kill inside it still works; Fire then returns false and the second kill is
    // skipped.
    r.completing = true;
    if (!Fire(r, r.onComplete, "tween OnComplete")) return;
    KillRecord(r, true);
}

void TweenManager::CompleteRecord(Record& r) {
    if (!r.inUse || r.killed || r.completing) return;
    // Completing ignores any delay left, but the start must still be read and OnStart called
    // before there is an end value to jump to.
    if (!r.started && !Start(r)) return;
    // Loops in between are skipped and OnStepComplete fires once. A yoyo tween with two loops has
    // last = 1, a backward loop, and so ends on its start value.
    const std::int64_t last = r.Endless() ? r.loop : r.loops - 1;
    r.loop = last;
    r.loopPosition = r.duration;
    Render(r, last, r.duration, true);
    if (r.killed) return;
    if (!Fire(r, r.onUpdate, "tween OnUpdate")) return;
    if (!Fire(r, r.onStepComplete, "tween OnStepComplete")) return;
    Finish(r);
}

// The record is marked dead before OnKill runs, so a kill from inside that callback finds nothing
// to do. The slot goes to _killed and is not reused until Recycle, which keeps references further
// up the stack valid.
void TweenManager::KillRecord(Record& r, bool callbacks) {
    if (!r.inUse || r.killed) return;
    r.killed = true;
    r.playing = false;
    ++r.generation;  // every handle to it is dead from here on
    if (r.kind == TweenKind::Sequence) {
        // Each child is looked up by generation, so one that died earlier is passed over.
        for (auto& item : r.items)
            if (item.child != kNoTween)
                if (Record* child = RecordAt(item.child, item.childGeneration)) KillRecord(*child, false);
    }
    _killed.push_back(r.index);
    if (callbacks) Fire(r, r.onKill, "tween OnKill");
}

void TweenManager::DoKill(Record& r, bool complete) {
    if (!r.inUse || r.killed) return;
    if (complete) {
        // Asked from its own completion: it is about to end anyway.
        if (r.completing) return;
        CompleteRecord(r);
        if (!r.killed) KillRecord(r, true);
    } else {
        KillRecord(r, true);
    }
}

// --- queries and kills -----------------------------------------------------------------------

int TweenManager::ActiveCount() const {
    int n = 0;
    // Walks the records rather than _active, so tweens made this frame and paused ones count too.
    // A sequence counts as one.
    for (const auto& r : _records)
        if (r->inUse && !r->killed && r->parent == kNoTween) ++n;
    return n;
}

bool TweenManager::IsTweeningIdentity(const void* identity) const {
    // A null identity would match every record whose target is null.
    if (!identity) return false;
    for (const auto& r : _records)
        if (r->inUse && !r->killed && r->target == identity && !r->TargetDead()) return true;
    return false;
}

int TweenManager::KillIdentity(const void* identity, bool complete) {
    if (!identity) return 0;
    int n = 0;
    const std::size_t count = _records.size();  // tweens made by kill callbacks are left alone
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *_records[i];
        // A dead target's address may belong to something new by now.
        if (!r.inUse || r.killed || r.target != identity || r.TargetDead()) continue;
        // A match inside a sequence kills the whole outermost sequence. Its other children die
        // with it, so further matches among them are skipped and the sequence counts once.
        Record& root = Root(r);
        if (root.killed) continue;
        DoKill(root, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillById(const TweenId& id, bool complete) {
    // Two empty ids compare equal, so without this test every tween that was given no id would be
    // killed.
    if (id.Empty()) return 0;
    int n = 0;
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *_records[i];
        if (!r.inUse || r.killed || !(r.id == id)) continue;
        Record& root = Root(r);
        if (root.killed) continue;
        DoKill(root, complete);
        ++n;
    }
    return n;
}

int TweenManager::KillAll(bool complete) {
    int n = 0;
    const std::size_t count = _records.size();
    for (std::size_t i = 0; i < count; ++i) {
        Record& r = *_records[i];
        // Nested tweens are passed over because their sequence ends them; killing them here would
        // count them separately.
        if (!r.inUse || r.killed || r.parent != kNoTween) continue;
        DoKill(r, complete);
        ++n;
    }
    return n;
}

}  // namespace engine
