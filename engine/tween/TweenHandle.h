#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/Function.h"
#include "engine/core/Math.h"
#include "engine/tween/Easing.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/TweenRecord.h"
#include "engine/tween/TweenTarget.h"

namespace engine {

class TweenManager;

// A weak, generational handle to a tween or sequence. It is safe to keep after the tween ended or
// its world went away: it then reports inactive and every call on it does nothing. Calls on a
// tween nested in a sequence act on the outermost sequence (kill, complete, pause, play).
class TweenHandle {
public:
    TweenHandle() = default;

    // Alive: not yet completed or killed.
    bool IsActive() const;
    bool IsPlaying() const;
    bool IsSequence() const;
    // Seconds played, after the delay; with loops, across all of them.
    double Elapsed(bool includeLoops = true) const;
    // One loop, or all of them (infinity when endless). Speed-based tweens know theirs once started.
    double Duration(bool includeLoops = true) const;
    int CompletedLoops() const;

    // Stops the tween; completing first jumps it to its end value and calls its complete
    // callback. The kill callback runs either way.
    void Kill(bool complete = false);
    // Jumps to the end and completes (the end of the current loop when endless).
    void Complete();

    TweenManager* Manager() const;
    std::uint32_t Index() const { return _index; }
    std::uint32_t Generation() const { return _generation; }
    friend bool operator==(const TweenHandle& a, const TweenHandle& b) {
        return a._index == b._index && a._generation == b._generation && a.Manager() == b.Manager();
    }

protected:
    friend class TweenManager;
    void Bind(std::weak_ptr<TweenManager*> manager, std::uint32_t index, std::uint32_t generation) {
        _manager = std::move(manager);
        _index = index;
        _generation = generation;
    }

    detail::TweenRecord* Record() const;
    // The record for timing changes: refused with a warning once nested or running.
    detail::TweenRecord* Settable(const char* what) const;
    void DoPause(bool pause);
    void DoSetCallback(Function<void()> detail::TweenRecord::*slot, Function<void()> fn);
    void DoSetTarget(const detail::TweenTarget& target);
    void DoSetLoops(int loops, LoopType type);
    void DoSetDelay(float seconds);
    void DoSetSpeedBased(bool on);
    void DoFrom(bool hasValue, const Vec4& value);

    std::weak_ptr<TweenManager*> _manager;
    std::uint32_t _index = detail::kNoTween;
    std::uint32_t _generation = 0;
};

// The fluent options shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenOptions : public TweenHandle {
public:

    Self& SetEase(Ease ease) {
        if (auto* r = Record()) r->ease = ease;
        return Me();
    }
    // The overshoot of back eases, or the amplitude of elastic ones.
    Self& SetEase(Ease ease, float overshootOrAmplitude) {
        if (auto* r = Record()) {
            r->ease = ease;
            r->overshoot = overshootOrAmplitude;
            r->amplitude = overshootOrAmplitude;
        }
        return Me();
    }
    Self& SetEase(Ease ease, float amplitude, float period) {
        if (auto* r = Record()) {
            r->ease = ease;
            r->amplitude = amplitude;
            r->period = period;
        }
        return Me();
    }
    Self& SetDelay(float seconds) {
        DoSetDelay(seconds);
        return Me();
    }
    // A count of loops (-1: endless; 0 plays once).
    Self& SetLoops(int loops, LoopType type = LoopType::Restart) {
        DoSetLoops(loops, type);
        return Me();
    }
    // Real time runs on when the game is paused (time scale 0).
    Self& SetRealTime(bool realTime = true) {
        if (auto* r = Record()) r->realTime = realTime;
        return Me();
    }
    // The duration given is a speed in units (degrees for rotations) per second.
    Self& SetSpeedBased(bool on = true) {
        DoSetSpeedBased(on);
        return Me();
    }
    Self& SetTimeScale(float scale) {
        if (auto* r = Record()) r->timeScale = scale < 0 ? 0 : scale;
        return Me();
    }
    Self& SetId(TweenId id) {
        if (auto* r = Record()) r->id = std::move(id);
        return Me();
    }
    // The tween is killed by this target too, and silently killed once it is destroyed.
    template <class T>
    Self& SetTarget(T* target) {
        DoSetTarget(detail::TweenTargetOf(target));
        return Me();
    }
    // The end value is relative to the start value.
    Self& SetRelative(bool on = true) {
        if (auto* r = Record()) r->relative = on;
        return Me();
    }
    // Values are rounded to whole numbers.
    Self& SetSnapping(bool on = true) {
        if (auto* r = Record()) r->snapping = on;
        return Me();
    }
    // Plays from the given end value back to the current one.
    Self& From() {
        DoFrom(false, Vec4(0));
        return Me();
    }
    // Starts from this value instead of the current one.
    Self& From(float value) { return FromVec(Vec4(value, 0, 0, 0)); }
    Self& From(const Vec2& value) { return FromVec(Vec4(value, 0, 0)); }
    Self& From(const Vec3& value) { return FromVec(Vec4(value, 0)); }
    Self& From(const Color& value) { return FromVec(value.ToVec4()); }

    Self& OnStart(Function<void()> fn) { return Callback(&detail::TweenRecord::onStart, std::move(fn)); }
    Self& OnUpdate(Function<void()> fn) { return Callback(&detail::TweenRecord::onUpdate, std::move(fn)); }
    Self& OnStepComplete(Function<void()> fn) {
        return Callback(&detail::TweenRecord::onStepComplete, std::move(fn));
    }
    Self& OnComplete(Function<void()> fn) { return Callback(&detail::TweenRecord::onComplete, std::move(fn)); }
    Self& OnKill(Function<void()> fn) { return Callback(&detail::TweenRecord::onKill, std::move(fn)); }

    Self& Pause() {
        DoPause(true);
        return Me();
    }
    Self& Play() {
        DoPause(false);
        return Me();
    }

private:
    Self& Me() { return static_cast<Self&>(*this); }
    Self& FromVec(const Vec4& v) {
        DoFrom(true, v);
        return Me();
    }
    Self& Callback(Function<void()> detail::TweenRecord::*slot, Function<void()> fn) {
        DoSetCallback(slot, std::move(fn));
        return Me();
    }
};

}  // namespace engine
